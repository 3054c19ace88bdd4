# make run     — install what is missing, build, start the application
# make test    — install what is missing, build, run every test suite, the formatters and linters
# make release — the program as it ships (no run-time overrides), in its own build folder
# make install — the release program installed under PREFIX (/usr/local), DESTDIR honoured
# make deb     — the Debian package of the release program, in build-release/package/
BUILD ?= build
RELEASE_BUILD ?= build-release
JOBS ?= $(shell nproc)
PROGRAM := $(BUILD)/zevozad-tolmar
PREFIX ?= /usr/local

.PHONY: all deps build frontend resources host release install deb run test test-host test-frontend \
        test-tools test-resources lint format e2e bench clean

all: build

deps:
	@scripts/install-deps.sh

build: deps resources frontend host

resources:
	@bash resources/build.sh

frontend:
	@cd frontend && npm run --silent build

# A developer build: it takes TOLMAR_* overrides (test services, a test update key, the
# benchmarks' probe) from the environment, and tools/pack-release refuses it.
host:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLMAR_RELEASE=OFF >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

# A release build: what tools/pack-release packs and the package ships.
release: deps resources frontend
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLMAR_RELEASE=ON >/dev/null
	@cmake --build $(RELEASE_BUILD) -j$(JOBS) --target zevozad-tolmar
	@echo "$(RELEASE_BUILD)/zevozad-tolmar: $$($(RELEASE_BUILD)/zevozad-tolmar --build-kind) build"

install: release
	@cmake --build $(RELEASE_BUILD) --target desktop_files
	@cmake --install $(RELEASE_BUILD) --prefix $(PREFIX) --strip

deb: release
	@cmake --build $(RELEASE_BUILD) --target desktop_files
	@cd $(RELEASE_BUILD) && cpack -G DEB >/dev/null
	@ls $(RELEASE_BUILD)/package/zevozad-tolmar_*.deb

run: build
	@scripts/run-app.sh $(PROGRAM)

test: build
	@scripts/run-tests.sh $(BUILD)

e2e: build
	@scripts/run-e2e.sh $(BUILD)

lint:
	@scripts/lint.sh

format:
	@find host bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i
	@cd frontend && npx prettier --write . >/dev/null

bench: build
	@node bench/run-all.mjs

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) frontend/dist
