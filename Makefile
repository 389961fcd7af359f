# Thin front over CMake: `make`, `make run`, `make test`, `make install PREFIX=...`.
BUILD   ?= build
LEAGUE  ?= $(CURDIR)/league
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test install bench fuzz clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	mkdir -p "$(LEAGUE)"
	cd "$(LEAGUE)" && exec "$(CURDIR)/$(BUILD)/bin/Scorbox1"

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

bench: build
	$(BUILD)/bin/fairlog_bench
	$(BUILD)/bin/fairlog_idle_bench $(BUILD)/bin/Scorbox1

# The course file reader under libFuzzer, apart from `make test` (which runs
# only the seed corpus). FUZZ_SECONDS sets how long it runs.
FUZZ_BUILD   ?= $(BUILD)-fuzz
FUZZ_SECONDS ?= 60
FUZZ_SOURCES  = main/fuzz/course_reader_fuzz.cpp data/course_stats.cpp platform/files.cpp \
                screen/numform.cpp screen/numtext.cpp

fuzz:
	@command -v clang++ >/dev/null 2>&1 || { apt-get update && apt-get install -y clang; }
	mkdir -p $(FUZZ_BUILD)/course-corpus
	clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. $(FUZZ_SOURCES) \
	  -o $(FUZZ_BUILD)/course_reader_fuzz
	$(FUZZ_BUILD)/course_reader_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	  $(FUZZ_BUILD)/course-corpus main/fuzz/corpus/course

clean:
	rm -rf $(BUILD)
