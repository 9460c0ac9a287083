# Thin wrapper around CMake: `make`, `make test`, `make run`, `make install`.
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test run install clean asan-test

all: build

build/CMakeCache.txt:
	cmake --preset default

build: build/CMakeCache.txt
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

# Prepares data/ with mkfiles the first time, then starts the program there.
run: build
	@mkdir -p data
	@if [ ! -f data/coul.dat ]; then cd data && ../build/mkfiles; fi
	cd data && ../build/billing

install: build
	cmake --install build --prefix "$(PREFIX)"

clean:
	rm -rf build build-*
