// Placeholder photos for the example projects' locations:
// GET /seed/<slug>/<width>/<height> answers an SVG landscape drawn from the
// slug itself, tinted by a hash of it and captioned with the place's name, so
// the same address always gives the same picture and no image is stored.
#include <cstdint>
#include <string>

#include "http_util.h"
#include "service.h"

namespace quillarc::service {

namespace {

constexpr int kMaxSide = 2000;

std::uint32_t hashOf(const std::string& text) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// "harbour-trust" → "Harbour Trust". The route admits only [a-z0-9-], so the
// caption needs no escaping.
std::string captionOf(const std::string& slug) {
  std::string caption;
  bool startOfWord = true;
  for (char c : slug) {
    if (c == '-') {
      if (!caption.empty() && caption.back() != ' ') caption += ' ';
      startOfWord = true;
      continue;
    }
    caption += startOfWord && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    startOfWord = false;
  }
  while (!caption.empty() && caption.back() == ' ') caption.pop_back();
  return caption;
}

std::string hsl(std::uint32_t hue, int saturation, int lightness) {
  return "hsl(" + std::to_string(hue % 360) + "," + std::to_string(saturation) + "%," + std::to_string(lightness) + "%)";
}

std::string landscape(const std::string& slug, int width, int height) {
  std::uint32_t h = hashOf(slug);
  std::uint32_t hue = h % 360;
  auto peak = [h](int shift, int low, int span) { return std::to_string(low + static_cast<int>((h >> shift) % span)); };
  std::string svg;
  svg += R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + std::to_string(width) + R"(" height=")" +
         std::to_string(height) + R"(" viewBox="0 0 800 400" preserveAspectRatio="xMidYMid slice">)";
  svg += R"(<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color=")" +
         hsl(hue, 55, 74) + R"("/><stop offset="1" stop-color=")" + hsl(hue + 20, 45, 90) +
         R"("/></linearGradient></defs>)";
  svg += R"svg(<rect width="800" height="400" fill="url(#sky)"/>)svg";
  svg += R"(<circle cx=")" + peak(3, 120, 560) + R"(" cy=")" + peak(7, 60, 50) + R"(" r="34" fill=")" +
         hsl(hue + 40, 85, 92) + R"("/>)";
  svg += R"(<path d="M0 270 L)" + peak(9, 90, 80) + " " + peak(12, 140, 60) + " L260 " + peak(15, 210, 40) + " L" +
         peak(17, 360, 80) + " " + peak(20, 120, 60) + " L540 " + peak(22, 200, 50) + " L" + peak(24, 620, 80) + " " +
         peak(27, 150, 60) + R"( L800 250 L800 400 L0 400Z" fill=")" + hsl(hue + 180, 25, 52) + R"("/>)";
  svg += R"(<path d="M0 320 Q200 )" + peak(5, 250, 40) + " 400 300 T800 " + peak(11, 280, 30) +
         R"( L800 400 L0 400Z" fill=")" + hsl(hue + 150, 35, 34) + R"("/>)";
  svg += R"(<text x="400" y="372" text-anchor="middle" font-family="sans-serif" font-size="32" fill="#ffffff">)" +
         captionOf(slug) + "</text></svg>";
  return svg;
}

void photo(Service&, const httplib::Request& req, httplib::Response& res) {
  std::string slug = req.matches[1];
  int width = std::stoi(req.matches[2].str());
  int height = std::stoi(req.matches[3].str());
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) throw ApiError(400, "Unsupported photo size");
  res.set_header("Cache-Control", "public, max-age=86400");
  res.set_header("X-Content-Type-Options", "nosniff");
  // Shown only as an image; the drawing has no script and may load nothing.
  res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
  res.set_content(landscape(slug, width, height), "image/svg+xml");
}

}  // namespace

void addPhotoRoutes(httplib::Server& server, Service& service) {
  server.Get(R"(/seed/([a-z0-9-]{1,64})/([0-9]{1,4})/([0-9]{1,4}))", bound(service, photo));
}

}  // namespace quillarc::service
