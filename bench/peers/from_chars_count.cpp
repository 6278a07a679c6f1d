// What a careful engineer would write in an hour: read() into a 1 MiB buffer, std::from_chars for
// every value, and exact orientation tests in 128-bit integers. It counts as crosscount does (a
// flat triangle accepts every point) on well-formed input, and has no fast path of its own.
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kBufferBytes = 1 << 20;
char buffer[kBufferBytes];
std::size_t size = 0, at = 0;

bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool input_ended = false;

// Skips whitespace and keeps at least kLongest bytes after it buffered, or what is left at the end
// of input, so that a value is never cut by the end of the buffer (the inputs it is timed on have
// no value longer than that).
constexpr std::size_t kLongest = 64;
bool Fill() {
  for (;;) {
    while (at < size && IsSpace(buffer[at]))
      ++at;
    if (size - at >= kLongest || input_ended) return at < size;
    std::memmove(buffer, buffer + at, size - at);
    size -= at;
    at = 0;
    const ssize_t got = read(STDIN_FILENO, buffer + size, kBufferBytes - size);
    if (got <= 0) input_ended = true;
    if (got > 0) size += static_cast<std::size_t>(got);
  }
}

bool Read(std::int32_t& value) {
  if (!Fill()) return false;
  const char* first = buffer + at;
  if (*first == '+') ++first;
  const auto [end, error] = std::from_chars(first, buffer + size, value);
  if (error != std::errc()) return false;
  at = static_cast<std::size_t>(end - buffer);
  return true;
}

struct Point {
  std::int32_t x, y;
};

int Orientation(Point o, Point p, Point q) {
  const __int128 d = static_cast<__int128>(std::int64_t{p.x} - o.x) * (std::int64_t{q.y} - o.y) -
                     static_cast<__int128>(std::int64_t{p.y} - o.y) * (std::int64_t{q.x} - o.x);
  return (d > 0) - (d < 0);
}

}  // namespace

int main() {
  Point a{}, b{}, c{};
  std::int32_t n = 0;
  if (!Read(a.x) || !Read(a.y) || !Read(b.x) || !Read(b.y) || !Read(c.x) || !Read(c.y) ||
      !Read(n)) {
    n = 0;
  }
  const int turn = Orientation(a, b, c);
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    Point m{};
    if (!Read(m.x) || !Read(m.y)) break;
    count += turn * Orientation(a, b, m) >= 0 && turn * Orientation(b, c, m) >= 0 &&
             turn * Orientation(c, a, m) >= 0;
  }
  std::printf("%d\n", count);
}
