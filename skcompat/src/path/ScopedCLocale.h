#pragma once

#include <clocale>
#include <locale.h>

namespace skc {

// Makes the calling thread format and parse numbers in the "C" locale while in scope, so path
// text uses '.' whatever locale the application set.
class ScopedCLocale {
public:
    ScopedCLocale() : fPrevious(uselocale(Locale())) {}
    ~ScopedCLocale() { uselocale(fPrevious); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

    static locale_t Locale() {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
        return locale;
    }

private:
    locale_t fPrevious;
};

} // namespace skc
