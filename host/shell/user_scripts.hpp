// Scripts the host adds to the page before any of its own run.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

namespace tolmar {

// Each source runs at document start in the top frame of app://localhost only.
void add_page_scripts(WebKitUserContentManager* content, const std::vector<std::string>& sources);

// Benchmarks (developer builds only): the timing probe in `probe_file` runs in the page, its
// "bench" messages go to standard output, and "benchEcho" answers what it is sent. Nothing when
// the file cannot be read.
void add_bench_probe(WebKitUserContentManager* content, const std::string& probe_file);

}  // namespace tolmar
