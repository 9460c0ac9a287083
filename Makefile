# Thin wrapper around CMake: `make`, `make test`, `make run`, `make install`, `make fuzz`,
# `make bench`.
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Seconds each fuzz target runs for.
FUZZ_SECONDS ?= 10

.PHONY: all build test asan-test run install fuzz bench clean

all: build

build/CMakeCache.txt:
	cmake --preset default

build: build/CMakeCache.txt
	cmake --build --preset default -j $(JOBS)

# In CI (CI=true) the unit and integration tests also run under the sanitizers.
test: build
	ctest --preset default -j $(JOBS)
	@if [ "$${CI:-}" = "true" ]; then $(MAKE) --no-print-directory asan-test; fi

build-asan/CMakeCache.txt:
	cmake --preset asan

# Unit and integration tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan-test: build-asan/CMakeCache.txt
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) -LE e2e

# Prepares data/ with mkfiles the first time, then starts the program there.
run: build
	@mkdir -p data
	@if [ ! -f data/coul.dat ]; then cd data && ../build/mkfiles; fi
	cd data && ../build/billing

install: build
	cmake --install build --prefix "$(PREFIX)"

build-fuzz/CMakeCache.txt:
	cmake --preset fuzz

fuzz: build-fuzz/CMakeCache.txt
	cmake --build --preset fuzz -j $(JOBS)
	./fuzz/run-all build-fuzz $(FUZZ_SECONDS)

build-bench/CMakeCache.txt:
	cmake --preset bench

bench: build build-bench/CMakeCache.txt
	cmake --build --preset bench -j $(JOBS)
	python3 bench/run_bench.py --build build --bench-build build-bench

clean:
	rm -rf build build-*
