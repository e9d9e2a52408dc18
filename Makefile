# Thin wrapper over CMake: build/ (plain), build-asan/ (sanitizers), build-fuzz/ (clang, libFuzzer).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
FUZZ_SECONDS ?= 180
FUZZ_TARGETS = $(patsubst fuzz/%.cpp,%,$(wildcard fuzz/fuzz_*.cpp))

.PHONY: all run test asan fuzz fuzz-build fuzz-quick bench bench-pty deps clean install uninstall package

all: deps build/build.ninja
	cmake --build build -j $(JOBS)

deps:
	@bash tools/deps.sh

build/build.ninja build/Makefile:
	cmake -S . -B build $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

run: all
	cd demo && ../build/vquote

test: all
	cd build && ctest --output-on-failure -j $(JOBS)
	$(MAKE) asan
	$(MAKE) fuzz-quick

asan: deps
	cmake -S . -B build-asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVQ_SANITIZE=ON -DVQ_E2E=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

build-fuzz/build.ninja build-fuzz/Makefile:
	CXX=clang++ cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_FUZZ=ON -DVQ_E2E=OFF

fuzz-build: deps build-fuzz/build.ninja
	@if [ -n "$(FUZZ_TARGETS)" ]; then cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS); fi

# Every CI run tries fresh inputs for a short while; `make fuzz` digs for minutes.
fuzz-quick: fuzz-build
	@bash tools/fuzz.sh 15 $(FUZZ_TARGETS)

fuzz: fuzz-build
	@bash tools/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# GCC 12 at -O3 warns falsely (-Wrestrict) inside std::string: warnings stay warnings here.
bench: deps
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVQ_BENCH=ON -DVQ_E2E=OFF -DVQ_WERROR=OFF
	cmake --build build-bench -j $(JOBS) --target vq_bench
	./build-bench/vq_bench
	@$(MAKE) --no-print-directory bench-pty

# Terminal output per key and Esc latency of the real program in a pseudo-terminal.
bench-pty: all
	@if command -v python3 >/dev/null 2>&1; then python3 bench/pty/run.py build/vquote; \
	else echo "bench-pty: python3 not found, terminal output not measured"; fi

# Installation: the CMake install rules, under PREFIX, staged under DESTDIR when given.
PREFIX ?= /usr/local
DESTDIR ?=
# One list of installed files per DESTDIR, so a staged install (the tests make one) never
# replaces the list of the real one.
MANIFEST = build/installed$(subst /,_,$(DESTDIR)).txt

install: all
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"
	cp build/install_manifest.txt "$(MANIFEST)"

# Removes the files the last install wrote (the list holds them without DESTDIR), then the
# folders of its own it leaves empty.
uninstall:
	@if [ ! -f "$(MANIFEST)" ]; then echo "uninstall: nothing installed from build/ (no $(MANIFEST))" >&2; exit 1; fi
	@while IFS= read -r f || [ -n "$$f" ]; do \
	  [ -n "$$f" ] || continue; \
	  f="$(DESTDIR)$$f"; \
	  if [ -e "$$f" ] || [ -L "$$f" ]; then rm -f -- "$$f" && echo "-- Removed: $$f"; fi; \
	  d=$$(dirname -- "$$f"); \
	  while case "$$d" in */vquote|*/vquote/*) true;; *) false;; esac && rmdir -- "$$d" 2>/dev/null; do d=$$(dirname -- "$$d"); done; \
	done < "$(MANIFEST)"
	@rm -f "$(MANIFEST)"

# A Debian package of what install writes, under /usr: build/vquote_VERSION_ARCH.deb.
package: all
	cd build && cpack -G DEB

clean:
	rm -rf build build-asan build-fuzz build-bench
