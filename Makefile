# Thin wrapper around CMake: `make`, `make run`, `make test`, `make install`, `make package`,
# `make fuzz`, `make bench`, `make screenshots`, `make clean`.
#
# Every target that builds first asks tools/deps for the Debian packages it needs, then runs the
# CMake configure step. Configuring again costs a fraction of a second, and running it every time
# means a failed configure never leaves a half-made build folder that a later make would trust, and
# a package installed since the last make is found without `make clean`.
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Seconds each fuzz target runs for.
FUZZ_SECONDS ?= 10
DEPS = tools/deps
# The CMake build is a make of its own: keep its output free of "Entering directory" lines.
MAKEFLAGS += --no-print-directory

# ctest on a preset's build folder, then why each skipped test was skipped (ctest itself lists
# them without the reason the test gave).   $(call run_ctest,PRESET,FOLDER,MORE ARGUMENTS)
define run_ctest
@status=0; ctest --preset $(1) -j $(JOBS) $(3) || status=$$?; \
  tools/skip-reasons $(2)/Testing/Temporary/LastTest.log; exit $$status
endef

.PHONY: all build configure test asan-test run install package fuzz bench screenshots pdf-picture clean

all: build

configure:
	@$(DEPS) programs
	cmake --preset default

# Only the programs: running them needs no test framework.
build: configure
	cmake --build --preset default -j $(JOBS) --target programs

# Tests are configured here only; the e2e tests need tmux and python3, and fail without them.
# In CI (CI=true) the unit and integration tests also run under the sanitizers.
test:
	@$(DEPS) programs tests
	cmake --preset default -DBILLING_TESTS=ON
	cmake --build --preset default -j $(JOBS)
	$(call run_ctest,default,build)
	@if [ "$${CI:-}" = "true" ]; then $(MAKE) --no-print-directory asan-test; fi

# Unit and integration tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan-test:
	@$(DEPS) programs tests
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	$(call run_ctest,asan,build-asan,-LE e2e)

# Prepares data/ with mkfiles the first time (and impressions/, where every printed document is
# also kept as a PDF), then starts the program there.
run: build
	@mkdir -p data
	@if [ ! -f data/coul.dat ]; then cd data && ../build/mkfiles && mkdir -p impressions; fi
	cd data && ../build/billing

# Never builds (so that `sudo make install` after `make` leaves no root-owned file in build/):
# installs what `make` built, stripped.
install:
	@tools/check-built build
	cmake --install build --prefix "$(PREFIX)" --strip
	@# The list of installed files stays the builder's, like the rest of build/.
	@if [ "$$(id -u)" = 0 ]; then chown --reference=build build/install_manifest.txt; fi
	@case ":$$PATH:" in *":$(PREFIX)/bin:"*) ;; *) \
	  echo "Note : $(PREFIX)/bin n'est pas dans le PATH de ce shell ; ajoutez-le (voir README)";; \
	esac

# A .deb of the two programs, their manual pages and the README, in build/.
package: build
	@$(DEPS) package
	cd build && cpack -G DEB

fuzz:
	@$(DEPS) programs fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	./fuzz/run-all build-fuzz $(FUZZ_SECONDS)

bench: build
	@$(DEPS) bench
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	python3 bench/run_bench.py --build build --bench-build build-bench

# The README's pictures of the screens, drawn from the program's own screen model into docs/.
screenshots: configure
	cmake --build --preset default -j $(JOBS) --target screenshots
	build/tools/screenshots/screenshots docs

# The pictures of the user guide's invoice pages (pdftoppm, poppler-utils): the reviewed printed
# invoice through prn2pdf, and the Factur-X page that facturx issues for the working folder of
# its tests.
pdf-picture: build
	./build/prn2pdf --une-page --titre "Facture F-0042" --date 2026-01-15T10:00:00 \
	  tests/golden/invoice_ordinary.prn build/facture.pdf
	pdftoppm -png -r 75 -singlefile build/facture.pdf docs/facture
	rm -rf build/facturx-picture && cp -r tests/golden/facturx/folder build/facturx-picture
	cd build/facturx-picture && ../facturx --sortie ../facture-x.pdf
	pdftoppm -png -r 75 -singlefile build/facture-x.pdf docs/facture-x

clean:
	rm -rf build build-*
