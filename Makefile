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
	$(BUILD)/src/app/wallheat

bench: build
	$(BUILD)/bench/model_bench

clean:
	rm -rf build
