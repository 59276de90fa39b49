# make run   - install what is missing, build, start the window on the demo company
# make test  - install what is missing, build, run all tests headless
BUILD_DIR ?= build
BUILD_TYPE ?= Debug
WERROR ?= OFF
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: deps build run test test-asan bench fuzz clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSALDIVO_WERROR=$(WERROR) $(CMAKE_ARGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/run-demo.sh $(BUILD_DIR)/saldivo

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf build build-*
