# The two entry points of the README. Everything else is CMake.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: deps build run test package clean

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@$(BUILD_DIR)/probix $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

package: build
	@cmake --build --preset $(PRESET) --target package

clean:
	rm -rf build
