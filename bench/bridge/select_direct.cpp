// The floor for a select through the bridge: the same query in C++ alone, both as raw SQLite
// steps and through the SQL service (rows made into JSON text, as the bridge answers them), in
// each of its row forms.
//   bench_select_direct <db> <query> [runs]   → one JSON line of medians in milliseconds
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "services/sql_service.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> xs) {
  std::sort(xs.begin(), xs.end());
  return xs[xs.size() / 2];
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: bench_select_direct <db> <query> [runs]\n";
    return 2;
  }
  const std::string path = argv[1];
  const std::string query = argv[2];
  const int runs = argc > 3 ? std::stoi(argv[3]) : 20;

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::cerr << "cannot open " << path << "\n";
    return 1;
  }
  std::vector<double> raw;
  std::size_t rows = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, query.c_str(), -1, &stmt, nullptr);
    rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) (void)sqlite3_column_text(stmt, c);
      ++rows;
    }
    sqlite3_finalize(stmt);
    raw.push_back(ms_since(start));
  }
  sqlite3_close(db);

  tolmar::SqlService service;
  const std::string handle = service.load("sqlite:" + path);
  auto service_ms = [&](tolmar::RowForm form, std::size_t& bytes) {
    std::vector<double> json;
    for (int i = 0; i < runs; ++i) {
      const auto start = Clock::now();
      const auto result = service.select(handle, query, nlohmann::json::array(), form);
      bytes = result.dump().size();
      json.push_back(ms_since(start));
    }
    return median(json);
  };
  std::size_t object_bytes = 0;
  std::size_t array_bytes = 0;
  const double objects = service_ms(tolmar::RowForm::objects, object_bytes);
  const double arrays = service_ms(tolmar::RowForm::arrays, array_bytes);
  std::cout << "{\"rows\":" << rows << ",\"raw_ms\":" << median(raw)
            << ",\"service_ms\":" << objects << ",\"service_arrays_ms\":" << arrays
            << ",\"object_bytes\":" << object_bytes << ",\"array_bytes\":" << array_bytes << "}"
            << std::endl;
  return 0;
}
