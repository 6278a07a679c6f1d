// triangle-svg: draws a counting input (a triangle, N, then N points on standard input) as an SVG
// picture on standard output: the triangle, each point marked inside, on the boundary or outside
// (judged exactly), axes with the coordinate range, and a caption that counts the points in the
// closed triangle and says where the counting programs answer otherwise, and why.
//
// Up to kDrawLimit points are drawn one by one. Past that the picture becomes a density raster of
// fixed size over the range of the first kDrawLimit points, so the file stays small; the counts
// still cover every point. A flat triangle is drawn as the segment its vertices span.
//
// Values are read as the counting programs read them; the picture shows the points that could be
// read, and the caption says when fewer than N were given.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kDrawLimit = 100000;
constexpr int kRaster = 160;
constexpr double kWidth = 640;
constexpr double kLeft = 90, kRight = 610, kTop = 30, kBottom = 550;

__extension__ typedef __int128 Int128;

// The errors of standard input and output, reported as the counting programs report theirs.
[[noreturn]] void Die(const char* what, int error) {
  std::fprintf(stderr, "triangle-svg: %s: %s\n", what, std::strerror(error != 0 ? error : EIO));
  std::exit(1);
}

// The next byte of standard input, or EOF at its end; a failing read ends the program.
int NextByte() {
  const int c = std::getchar();
  if (c == EOF && std::ferror(stdin)) Die("read error", errno);
  return c;
}

// Reads values by the counting programs' rules: C-locale whitespace, an optional sign, digits, in
// the 32-bit range. After the first failure every read fails.
class Reader {
 public:
  bool Read(std::int64_t& value) {
    if (failed_) return false;
    int c = NextByte();
    while (c == ' ' || (c >= '\t' && c <= '\r'))
      c = NextByte();
    const bool negative = c == '-';
    if (c == '+' || c == '-') c = NextByte();
    if (c < '0' || c > '9') return Fail();
    std::int64_t magnitude = 0;
    while (c >= '0' && c <= '9') {
      magnitude = std::min<std::int64_t>(magnitude * 10 + (c - '0'), std::int64_t{1} << 32);
      c = NextByte();
    }
    if (c != EOF) std::ungetc(c, stdin);
    if (magnitude > (negative ? 2147483648LL : 2147483647LL)) return Fail();
    value = negative ? -magnitude : magnitude;
    return true;
  }

 private:
  bool Fail() {
    failed_ = true;
    return false;
  }
  bool failed_ = false;
};

struct P {
  std::int64_t x = 0, y = 0;
};

enum Kind { kInside, kBoundary, kOutside };
constexpr const char* kColour[] = {"#2a9d3f", "#e08a00", "#9a9a9a"};

int Orientation(P p, P q, P r) {
  const Int128 cross = Int128{q.x - p.x} * (r.y - p.y) - Int128{q.y - p.y} * (r.x - p.x);
  return (cross > 0) - (cross < 0);
}

Kind Classify(const std::array<P, 3>& t, P m) {
  const int whole = Orientation(t[0], t[1], t[2]);
  if (whole == 0) {
    // The segment the collinear vertices span, or a single point.
    const auto [lo_x, hi_x] = std::minmax({t[0].x, t[1].x, t[2].x});
    const auto [lo_y, hi_y] = std::minmax({t[0].y, t[1].y, t[2].y});
    const P q = (t[1].x != t[0].x || t[1].y != t[0].y) ? t[1] : t[2];
    const bool on_line = Orientation(t[0], q, m) == 0;
    const bool within = m.x >= lo_x && m.x <= hi_x && m.y >= lo_y && m.y <= hi_y;
    return on_line && within ? kBoundary : kOutside;
  }
  const int o1 = Orientation(t[0], t[1], m) * whole, o2 = Orientation(t[1], t[2], m) * whole,
            o3 = Orientation(t[2], t[0], m) * whole;
  if (o1 < 0 || o2 < 0 || o3 < 0) return kOutside;
  return (o1 == 0 || o2 == 0 || o3 == 0) ? kBoundary : kInside;
}

struct View {
  double min_x, max_x, min_y, max_y;
  double X(double x) const { return kLeft + (x - min_x) / (max_x - min_x) * (kRight - kLeft); }
  double Y(double y) const { return kBottom - (y - min_y) / (max_y - min_y) * (kBottom - kTop); }
};

View MakeView(const std::array<P, 3>& t, const std::vector<std::pair<P, Kind>>& points) {
  double min_x = static_cast<double>(t[0].x), max_x = min_x;
  double min_y = static_cast<double>(t[0].y), max_y = min_y;
  auto add = [&](P p) {
    min_x = std::min(min_x, static_cast<double>(p.x));
    max_x = std::max(max_x, static_cast<double>(p.x));
    min_y = std::min(min_y, static_cast<double>(p.y));
    max_y = std::max(max_y, static_cast<double>(p.y));
  };
  for (P p : t)
    add(p);
  for (const auto& point : points)
    add(point.first);
  // A square view, so shapes keep their angles, with a margin of 5% and at least one unit.
  const double half = std::max({1.0, (max_x - min_x) * 0.55, (max_y - min_y) * 0.55});
  const double mid_x = (min_x + max_x) / 2, mid_y = (min_y + max_y) / 2;
  return {mid_x - half, mid_x + half, mid_y - half, mid_y + half};
}

std::string Format(const char* format, double a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

std::string Number(double v) {
  return Format(std::fabs(v) >= 100 ? "%.0f" : "%.1f", v);
}

}  // namespace

constexpr const char* kUsage =
    "usage: triangle-svg < FILE > PICTURE.svg\n"
    "\n"
    "Draws a counting input (a triangle, N, then N points, as crosscount, sidecount\n"
    "and detcount read them) as an SVG picture: the triangle, each point marked\n"
    "inside, on the boundary or outside, and a caption that counts the points in\n"
    "the closed triangle, judged exactly, and says where the programs answer\n"
    "otherwise (a flat triangle, an input that ends early) and why.\n"
    "Exit status: 0 when the picture is written, 1 on a read or write error,\n"
    "2 on a usage error.\n";

namespace {

// What the picture shows: the triangle, N, and the points read, one by one (up to kDrawLimit) or
// as a raster of cells, each holding the points of each kind.
struct Drawing {
  std::array<P, 3> triangle;
  std::int64_t n = 0;
  std::vector<std::pair<P, Kind>> points;
  std::vector<std::array<std::int64_t, 3>> raster;
  View view{};
  std::int64_t counts[3] = {0, 0, 0};
  std::int64_t given = 0;

  bool Flat() const { return Orientation(triangle[0], triangle[1], triangle[2]) == 0; }

  std::array<std::int64_t, 3>& Cell(P p) {
    const auto index = [](double at, double lo, double hi) {
      return std::clamp(static_cast<int>((at - lo) / (hi - lo) * kRaster), 0, kRaster - 1);
    };
    const int column = index(static_cast<double>(p.x), view.min_x, view.max_x);
    const int row = index(static_cast<double>(p.y), view.min_y, view.max_y);
    return raster[static_cast<std::size_t>(row * kRaster + column)];
  }

  void Add(P m, Kind kind) {
    ++given;
    ++counts[kind];
    if (raster.empty() && points.size() < kDrawLimit) {
      points.emplace_back(m, kind);
      return;
    }
    if (raster.empty()) {
      // Too many to draw one by one: from here on, a raster over the range seen so far.
      view = MakeView(triangle, points);
      raster.assign(kRaster * kRaster, {0, 0, 0});
      for (const auto& [p, k] : points)
        ++Cell(p)[k];
      points = {};
    }
    ++Cell(m)[kind];
  }
};

Drawing ReadDrawing() {
  Reader in;
  std::int64_t v[6] = {0, 0, 0, 0, 0, 0};
  for (std::int64_t& coordinate : v)
    in.Read(coordinate);
  Drawing drawing;
  in.Read(drawing.n);
  drawing.triangle = {P{v[0], v[1]}, P{v[2], v[3]}, P{v[4], v[5]}};
  for (std::int64_t i = 0; i < drawing.n; ++i) {
    P m;
    if (!in.Read(m.x) || !in.Read(m.y)) break;
    drawing.Add(m, Classify(drawing.triangle, m));
  }
  if (drawing.raster.empty()) drawing.view = MakeView(drawing.triangle, drawing.points);
  return drawing;
}

// The caption: the exact count, then where the programs' answers part from it, and why.
std::vector<std::string> Caption(const Drawing& d) {
  const bool flat = d.Flat(), ended_early = d.given < std::max<std::int64_t>(d.n, 0);
  const std::int64_t closed = d.counts[kInside] + d.counts[kBoundary];
  std::vector<std::string> caption = {"N = " + std::to_string(d.n) + ": " + std::to_string(closed) +
                                          " in the closed triangle, judged exactly, and " +
                                          std::to_string(d.counts[kOutside]) + " outside",
                                      "(" + std::to_string(d.counts[kInside]) + " inside, " +
                                          std::to_string(d.counts[kBoundary]) +
                                          " on the boundary)."};
  if (flat) {
    caption.push_back("The vertices lie on one line, and there the programs differ:");
    caption.push_back("crosscount and sidecount count every point, detcount those on the line.");
  }
  if (ended_early) {
    caption.push_back("Only " + std::to_string(d.given) +
                      " of the N points could be read: each program goes on testing");
    caption.push_back("the values it last held, which differ between them, and so do the counts.");
  }
  if (!flat && !ended_early) {
    caption.push_back("crosscount, sidecount and detcount each print " + std::to_string(closed) +
                      ".");
  }
  if (!d.raster.empty()) {
    caption.push_back("Density of the points in " + std::to_string(kRaster) + " x " +
                      std::to_string(kRaster) + " cells.");
  }
  if (!flat) caption.push_back("The shaded region is the triangle.");
  return caption;
}

// The picture's header, its frame, and the coordinate range at the frame's corners.
void WriteFrame(const View& view, double height) {
  std::printf(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
      "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"13\">\n"
      "<title>Triangle and query points</title>\n"
      "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n"
      "<rect x=\"%.0f\" y=\"%.0f\" width=\"%.0f\" height=\"%.0f\" fill=\"none\" "
      "stroke=\"#333\"/>\n",
      kWidth, height, kWidth, height, kLeft, kTop, kRight - kLeft, kBottom - kTop);
  std::printf("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"start\">%s</text>\n", kLeft, kBottom + 18,
              Number(view.min_x).c_str());
  std::printf("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"end\">%s</text>\n", kRight, kBottom + 18,
              Number(view.max_x).c_str());
  std::printf("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"middle\">x</text>\n", (kLeft + kRight) / 2,
              kBottom + 18);
  std::printf("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"end\">%s</text>\n", kLeft - 6, kBottom,
              Number(view.min_y).c_str());
  std::printf("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"end\">%s</text>\n", kLeft - 6, kTop + 10,
              Number(view.max_y).c_str());
  std::printf("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"end\">y</text>\n", kLeft - 6,
              (kTop + kBottom) / 2);
}

// Each cell of the raster in the colour of the kind most of its points are, more opaque the more
// points it holds.
void WriteRaster(const Drawing& d) {
  std::int64_t densest = 1;
  for (const auto& c : d.raster)
    densest = std::max(densest, c[0] + c[1] + c[2]);
  const double cell_w = (kRight - kLeft) / kRaster, cell_h = (kBottom - kTop) / kRaster;
  for (int row = 0; row < kRaster; ++row) {
    for (int column = 0; column < kRaster; ++column) {
      const auto& c = d.raster[static_cast<std::size_t>(row * kRaster + column)];
      const std::int64_t total = c[0] + c[1] + c[2];
      if (total == 0) continue;
      const auto dominant =
          static_cast<std::size_t>(std::max_element(c.begin(), c.end()) - c.begin());
      const double opacity = 0.2 + 0.8 * std::log1p(static_cast<double>(total)) /
                                       std::log1p(static_cast<double>(densest));
      std::printf(
          "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"%s\" "
          "fill-opacity=\"%.2f\"/>\n",
          kLeft + column * cell_w, kBottom - (row + 1) * cell_h, cell_w, cell_h, kColour[dominant],
          opacity);
    }
  }
}

// The triangle's outline, or for a flat triangle the segment between its extreme vertices.
void WriteOutline(const Drawing& d, const std::string& outline) {
  if (!d.Flat()) {
    std::printf("<polygon points=\"%s\" fill=\"none\" stroke=\"#1d5e2c\" stroke-width=\"2\"/>\n",
                outline.c_str());
    return;
  }
  P lo = d.triangle[0], hi = d.triangle[0];
  for (P p : d.triangle) {
    if (p.x < lo.x || (p.x == lo.x && p.y < lo.y)) lo = p;
    if (p.x > hi.x || (p.x == hi.x && p.y > hi.y)) hi = p;
  }
  std::printf(
      "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#1d5e2c\" "
      "stroke-width=\"2\" stroke-linecap=\"round\"/>\n",
      d.view.X(static_cast<double>(lo.x)), d.view.Y(static_cast<double>(lo.y)),
      d.view.X(static_cast<double>(hi.x)), d.view.Y(static_cast<double>(hi.y)));
}

void WritePoints(const Drawing& d) {
  const double radius = d.points.size() <= 1000 ? 4 : 1.5;
  for (const auto& [p, kind] : d.points) {
    std::printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.1f\" fill=\"%s\"/>\n",
                d.view.X(static_cast<double>(p.x)), d.view.Y(static_cast<double>(p.y)), radius,
                kColour[kind]);
  }
}

constexpr double kLine = 18, kCaptionTop = kBottom + 44;

// The caption's lines, then the key to the colours below them, at key_y.
void WriteCaption(const std::vector<std::string>& caption, double key_y) {
  for (std::size_t line = 0; line < caption.size(); ++line) {
    std::printf("<text x=\"%.0f\" y=\"%.0f\">%s</text>\n", kLeft,
                kCaptionTop + static_cast<double>(line) * kLine, caption[line].c_str());
  }
  const char* const names[] = {"inside", "on the boundary", "outside"};
  for (int k = 0; k < 3; ++k) {
    const double x = kLeft + k * 150;
    std::printf("<circle cx=\"%.0f\" cy=\"%.0f\" r=\"5\" fill=\"%s\"/>\n", x + 5, key_y - 4,
                kColour[k]);
    std::printf("<text x=\"%.0f\" y=\"%.0f\">%s</text>\n", x + 15, key_y, names[k]);
  }
}

void WritePicture(const Drawing& d) {
  const std::vector<std::string> caption = Caption(d);
  const double key_y = kCaptionTop + static_cast<double>(caption.size() - 1) * kLine + 23;
  WriteFrame(d.view, key_y + 27);
  std::string outline;
  for (P p : d.triangle) {
    outline += Format("%.2f,", d.view.X(static_cast<double>(p.x))) +
               Format("%.2f ", d.view.Y(static_cast<double>(p.y)));
  }
  if (!d.Flat()) {
    std::printf("<polygon points=\"%s\" fill=\"#dcefe0\" stroke=\"none\"/>\n", outline.c_str());
  }
  if (!d.raster.empty()) WriteRaster(d);
  WriteOutline(d, outline);
  WritePoints(d);
  WriteCaption(caption, key_y);
  std::printf("</svg>\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc > 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  WritePicture(ReadDrawing());
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) Die("write error", errno);
  return 0;
}
