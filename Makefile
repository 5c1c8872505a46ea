# make run   installs what is missing, builds, starts the editor from build/
# make test  installs what is missing, builds, runs every test (each GUI test binary on an Xvfb of its own)
# make fuzz  runs each fuzz target for FUZZ_SECONDS (default 120)

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 120
FUZZ_TEST_SECONDS ?= 20

.PHONY: all deps build run test test-core-sanitized fuzz fuzz-build bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j$(JOBS)

run: build
	cd build && ./vt7q

test: build test-core-sanitized
	ctest --test-dir build --output-on-failure -j$(JOBS)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_TEST_SECONDS)

# The GUI-free core once more, under AddressSanitizer and UndefinedBehaviorSanitizer.
test-core-sanitized: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVT7Q_CORE_ONLY=ON -DVT7Q_SANITIZE=ON
	cmake --build build-asan -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j$(JOBS)

fuzz-build: deps
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVT7Q_FUZZ=ON
	cmake --build build-fuzz -j$(JOBS)

# Each target runs for a bounded time from its seed corpus; any crash, leak or report fails.
fuzz: fuzz-build
	@set -e; for f in build-fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; name=$$(basename $$f); \
	  corpus=build-fuzz/corpus/$$name; mkdir -p $$corpus; \
	  [ -d fuzz/seeds/$$name ] && cp -n fuzz/seeds/$$name/* $$corpus/ 2>/dev/null || true; \
	  [ -d build-fuzz/seeds/$$name ] && cp -n build-fuzz/seeds/$$name/* $$corpus/ 2>/dev/null || true; \
	  echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$corpus 2>build-fuzz/$$name.log \
	    || { tail -50 build-fuzz/$$name.log; exit 1; }; \
	  grep -E 'stat::number_of_executed_units' build-fuzz/$$name.log || true; \
	done

bench: build
	@for b in bench/*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf build build-asan build-fuzz
