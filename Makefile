# Two commands do everything: `make run` and `make test`.
PRESET := default
BUILD  := build/$(PRESET)

.PHONY: all deps build test run bench package clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

test: deps
	cmake --workflow --preset $(PRESET)

run: build
	$(BUILD)/src/app/wallheat

bench: build
	bench/run-all $(BUILD)

package: build
	cmake --build --preset $(PRESET) --target package

clean:
	rm -rf build
