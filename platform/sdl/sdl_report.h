#pragma once
// How the backend reports what went wrong: one line per failure, naming the
// call and SDL's own reason, handed to the developer log.

#include <functional>
#include <string>

namespace platform::sdl {

using ReportLine = std::function<void(const std::string&)>;

// "CALL failed: <SDL's last error>"
std::string SdlFailure(const std::string& call);

// Passes lines on, dropping a line equal to the one before so that a call
// failing on every frame is reported once rather than 60 times a second.
class Reporter {
 public:
  explicit Reporter(ReportLine sink) : sink_(std::move(sink)) {}
  void operator()(const std::string& line);

 private:
  ReportLine sink_;
  std::string last_;
};

}  // namespace platform::sdl
