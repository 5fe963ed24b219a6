# Two commands do everything: `make run` and `make test`.
PRESET := default
BUILD  := build/$(PRESET)

.PHONY: all deps build test run bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

test: deps
	cmake --workflow --preset $(PRESET)

run: build
	@echo "wallheat has no window yet; the model and its tests are built (make test)." >&2
	@exit 1

bench: build
	$(BUILD)/bench/model_bench

clean:
	rm -rf build
