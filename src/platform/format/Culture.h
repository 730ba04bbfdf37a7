#pragma once
// The culture whose number and date formats the game's texts use: a language and region such
// as "en-US", "de-DE" or "fr-FR". Chosen from the settings' culture, else from the environment
// (LC_ALL, else LANG, e.g. "de_DE.UTF-8"), else en-US.
//
// A Culture is a cheap handle: every culture's ICU formatters are built once and shared. Like
// the rest of the engine it is used from the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

namespace detail {
struct CultureData;
}

class Culture {
  public:
    // en-US.
    Culture();

    // The culture of a BCP 47 tag ("de-DE") or a POSIX locale name ("de_DE.UTF-8",
    // "de_DE@euro"); none for an empty, malformed or unknown name and for "C" and "POSIX".
    static std::optional<Culture> fromName(std::string_view name);

    // Looks an environment variable up; the process's environment by default.
    using Environment = std::function<const char*(const char*)>;
    static const char* processEnvironment(const char* variable);

    // The first of LC_ALL and LANG that is set and not empty decides; when it names no culture
    // ("C.UTF-8", "POSIX") the result is en-US.
    static Culture fromEnvironment(const Environment& env = processEnvironment);
    // The setting when it names a culture, else fromEnvironment().
    static Culture choose(std::string_view setting, const Environment& env = processEnvironment);

    // The culture's BCP 47 tag, "de-DE".
    const std::string& name() const;
    // Its currency, ISO 4217 ("EUR"), from its region (or the region its language implies).
    const std::string& currencyCode() const;

    friend bool operator==(const Culture& a, const Culture& b) { return a.name() == b.name(); }

    const detail::CultureData& data() const { return *data_; }

  private:
    explicit Culture(std::shared_ptr<const detail::CultureData> data) : data_(std::move(data)) {}
    std::shared_ptr<const detail::CultureData> data_;
};

}  // namespace fw
