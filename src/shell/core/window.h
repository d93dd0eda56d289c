#pragma once

#include <optional>
#include <string>

namespace shell {

struct LogicalSize {
  int width = 0;
  int height = 0;
};

struct PhysicalSize {
  int width = 0;
  int height = 0;
};

// One window with its web view, as the portable core sees it. The platform
// backend implements it; tests use fakes.
class Window {
 public:
  virtual ~Window() = default;

  virtual const std::string& label() const = 0;

  // Evaluates a script in the window's web view; errors are the page's own.
  virtual void eval(const std::string& script) = 0;

  virtual bool set_min_size(LogicalSize size) = 0;
  virtual bool set_size(LogicalSize size) = 0;
  virtual std::optional<PhysicalSize> outer_size() const = 0;
  virtual std::optional<double> scale_factor() const = 0;
};

}  // namespace shell
