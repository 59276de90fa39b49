# make run   - install what is missing, build, start the window on the demo company
# make test  - install what is missing, build, run all tests headless
# make install, make package - a release build installed, or packed into a .deb
BUILD_DIR ?= build
BUILD_TYPE ?= Debug
WERROR ?= OFF
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: deps configure build run demo-reset test test-asan install package windows bench bench-build bench-check fuzz fuzz-build clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSALDIVO_WERROR=$(WERROR) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds only the program it starts. The demo company lives in $(BUILD_DIR)/demo
# and keeps what was entered from one run to the next; demo-reset puts it back
# as shipped in examples/demo.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target saldivo
	@bash scripts/run-demo.sh $(BUILD_DIR)/saldivo

demo-reset:
	@bash scripts/run-demo.sh --reset $(BUILD_DIR)/saldivo

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
# leaks included; tests/lsan.supp names the system libraries whose leaks are not ours.
test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSALDIVO_WERROR=$(WERROR) -DSALDIVO_SANITIZE=address,undefined $(CMAKE_ARGS)
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# A release build in build-release, installed stripped under PREFIX (the
# program, its desktop entry and icon, manual pages, licence and changelog).
PREFIX ?= /usr/local
install: deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DSALDIVO_WERROR=$(WERROR) -DSALDIVO_TESTS=OFF $(CMAKE_ARGS)
	cmake --build build-release -j $(JOBS)
	cmake --install build-release --strip --prefix $(PREFIX)

# The .deb package, built in release mode in build-package without the tests;
# install it with: sudo apt install ./build-package/saldivo_<version>_<arch>.deb
package: deps
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DSALDIVO_WERROR=$(WERROR) -DSALDIVO_TESTS=OFF $(CMAKE_ARGS)
	cmake --build build-package -j $(JOBS)
	cd build-package && cpack -G DEB

# The Windows program, cross-built in build-windows with Qt for Windows built
# once from Debian's Qt source (kept in ~/.cache/saldivo); its tests run under
# Wine, then build-windows/saldivo-<version>-win64.zip and
# saldivo-<version>-win64-setup.exe are packed and the setup is tried under Wine.
windows:
	JOBS=$(JOBS) WERROR=$(WERROR) bash scripts/build-windows.sh

# The benchmarks, built in release mode in build-bench: every figure beside its
# floor measured in the same run, and a table of figures and goals at the end.
# BENCH_ARGS passes Google Benchmark options, e.g. BENCH_ARGS=--benchmark_filter=Print.
# Under Xvfb where it is installed, so that start-up is also measured on an X server,
# and for saldivo.exe under Wine where `make windows` has built it (build-windows/).
BENCH_ARGS ?=
XVFB_RUN = $(if $(shell command -v xvfb-run),bash scripts/xvfb-run.sh,)
# bench-build only builds them (as CI does, so that they cannot rot unseen).
bench: bench-build
	$(XVFB_RUN) build-bench/bench/saldivo_bench $(BENCH_ARGS)

# bench-check runs only the counting pass under valgrind, and fails when a
# figure judged by its instructions misses its goal: instructions do not move
# with the machine's load, so CI runs it.
bench-check: bench-build
	build-bench/bench/saldivo_bench --check-instructions

bench-build: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSALDIVO_WERROR=$(WERROR) -DSALDIVO_BENCH=ON $(CMAKE_ARGS)
	cmake --build build-bench -j $(JOBS) --target saldivo_bench

# Each libFuzzer target for FUZZ_SECONDS, starting from its seed corpus in
# fuzz/corpus/<target without "fuzz_">; what it finds stays in build-fuzz/corpus.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = fuzz_master_data fuzz_store_file fuzz_statement_records
# fuzz-build only builds them.
fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t; \
	  echo "== $$t for $(FUZZ_SECONDS) s"; \
	  build-fuzz/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$t fuzz/corpus/$${t#fuzz_} || exit 1; \
	done

fuzz-build:
	@bash scripts/install-deps.sh fuzz
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALDIVO_WERROR=$(WERROR) -DSALDIVO_FUZZ=ON -DSALDIVO_TESTS=OFF -DSALDIVO_SANITIZE=address,undefined $(CMAKE_ARGS)
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)

clean:
	rm -rf build build-*
