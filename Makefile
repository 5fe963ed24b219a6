# Two commands do everything: `make run` and `make test`.
PRESET := default
BUILD  := build/$(PRESET)

.PHONY: all deps build test sanitize fuzz run bench package format clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

# The whole suite, then the fuzz targets' seed replays and 30-second runs.
test: deps
	cmake --workflow --preset $(PRESET)
	cmake --workflow --preset fuzz

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake --workflow --preset sanitize

# Each fuzz target for ten minutes.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	tests/fuzz/run-fuzz build/fuzz/tests/fuzz/entry_fuzz tests/fuzz/corpus/entry 600 build/fuzz/artifacts
	tests/fuzz/run-fuzz build/fuzz/tests/fuzz/solve_fuzz tests/fuzz/corpus/solve 600 build/fuzz/artifacts
	tests/fuzz/run-fuzz build/fuzz/tests/fuzz/batch_fuzz tests/fuzz/corpus/batch 600 build/fuzz/artifacts

run: build
	$(BUILD)/src/app/wallheat

bench: build
	bench/run-all $(BUILD)

package: build
	cmake --build --preset $(PRESET) --target package

# Lays out every C++ source as .clang-format says (clang-format 14).
format:
	@command -v clang-format >/dev/null || { echo "make format: needs clang-format (apt-get install clang-format)" >&2; exit 1; }
	git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format -i

clean:
	rm -rf build
