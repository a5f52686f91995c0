# make run: build and start the program.   make test: build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# The recipes read the two from the environment, quoted, so any folder name stays one word.
export PREFIX DESTDIR
DEPS = cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev libzstd-dev libinih-dev tmux cmark python3

.PHONY: run test deps build test-sanitize bench fuzz soak clean install uninstall

deps:
	@sh tools/deps.sh $(DEPS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_INSTALL_PREFIX=$$PREFIX" $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/quorsel $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j$(JOBS)

test-sanitize:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DQUORSEL_SANITIZE=ON -DQUORSEL_BENCH=OFF"

# make install [PREFIX=/usr/local] [DESTDIR=/staging]; make uninstall with the same settings.
# The installed program is stripped; the one in the build keeps its debug sections.
# Each prefix keeps the manifest of its own install (named by a hash of the prefix), so an
# uninstall takes away what was put there; the script refuses a manifest of another prefix.
MANIFEST = "$(BUILD)/install_manifest-$$(printf %s "$${PREFIX%/}" | sha256sum | cut -c1-16).txt"
# An existing build is installed as it is: configuring again for another prefix would rebuild
# and relink; the program finds its data file relative to where it is installed.
install:
	@if [ -f "$(BUILD)/CMakeCache.txt" ]; then cmake --build "$(BUILD)" -j$(JOBS); else $(MAKE) build; fi
	cmake --install "$(BUILD)" --prefix "$$PREFIX"
	cp "$(BUILD)/install_manifest.txt" $(MANIFEST)

uninstall:
	cmake "-DPREFIX=$${PREFIX%/}" -DMANIFEST=$(MANIFEST) -P tools/uninstall.cmake

# The start-up probe compares with nano, installed here when missing.
# make fuzz: each libFuzzer target for FUZZ_RUNS executions from its seeds in fuzz/corpus (new
# inputs go to build-fuzz/corpus), each with the executions it made and their rate; skipped without clang.
FUZZ_RUNS ?= 100000
FUZZ_TARGETS = idea_file key_decoder data_file address_block text_viewer history_copy settings
fuzz:
	@if ! command -v clang++ >/dev/null 2>&1; then echo "fuzz: no clang++, skipped"; exit 0; fi; \
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORSEL_FUZZ=ON \
	  -DQUORSEL_SANITIZE=ON -DQUORSEL_TESTS=OFF -DQUORSEL_BENCH=OFF >/dev/null && \
	cmake --build build-fuzz -j$(JOBS) && \
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t && \
	  echo "fuzz_$$t: $(FUZZ_RUNS) runs" && \
	  build-fuzz/fuzz/fuzz_$$t -runs=$(FUZZ_RUNS) -print_final_stats=1 build-fuzz/corpus/$$t fuzz/corpus/$$t 2>build-fuzz/fuzz_$$t.log || \
	  { tail -40 build-fuzz/fuzz_$$t.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|Done" build-fuzz/fuzz_$$t.log; \
	done

# make soak: the whole program on a disk in memory, driven by SOAK_KEYS random keys (the default
# takes about a minute), its idea file checked after every save; SOAK_SEED picks the keys.
SOAK_KEYS ?= 30000000
SOAK_SEED ?= 1
soak: build
	./$(BUILD)/tests/soak/quorsel_soak --keys $(SOAK_KEYS) --seed $(SOAK_SEED)

bench: build
	./$(BUILD)/bench/quorsel_bench
	./$(BUILD)/bench/idea_budget
	@command -v nano >/dev/null || $$( [ "$$(id -u)" = 0 ] || echo sudo ) apt-get install -y -qq nano
	./$(BUILD)/bench/start_probe 21 $(CURDIR)/$(BUILD)/quorsel $$(command -v nano)

clean:
	rm -rf build build-asan build-fuzz
