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

clean:
	rm -rf $(BUILD)
