// The floor for bytes through the bridge: the host alone reading a whole file from disk into
// memory, as the file service would before answering it.
//   bench_read_direct <file> [runs]   → one JSON line: the median in milliseconds and MiB/s
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The whole file, or an empty vector when it cannot be read.
std::vector<char> read_whole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::vector<char> data(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)));
  ::lseek(fd, 0, SEEK_SET);
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  data.resize(done);
  return data;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: bench_read_direct <file> [runs]\n";
    return 2;
  }
  const int runs = argc > 2 ? std::stoi(argv[2]) : 5;
  std::vector<double> ms;
  std::size_t size = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    size = read_whole(argv[1]).size();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  if (size == 0) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  std::cout << "{\"bytes\":" << size << ",\"ms\":" << median
            << ",\"mib_s\":" << (static_cast<double>(size) / 1048576.0) / (median / 1000.0) << "}"
            << std::endl;
  return 0;
}
