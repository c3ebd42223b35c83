// Date: a calendar day or the blank date, with the program's text forms.
// Blank sorts before every real date and shows as "  .  .  ".
#ifndef VANTOR_PLATFORM_VALUE_DATE_H_
#define VANTOR_PLATFORM_VALUE_DATE_H_

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::value {

class Date {
 public:
  Date() = default;  // the blank date

  // A real day, or nullopt when (y, m, d) is not one (31 February, month 13,
  // year outside 1..9999).
  static std::optional<Date> FromYmd(int year, int month, int day);
  // Days since 0001-01-01 (that day is 0); a serial outside 0001-01-01 ..
  // 9999-12-31 gives the blank date.
  static Date FromSerial(int64_t serial);
  // "YYYYMMDD" as a table's date field stores it; 8 blanks (or an empty or
  // unreadable text) give the blank date.
  static Date FromDtos(std::string_view text);

  bool IsBlank() const { return serial_ < 0; }
  // Calendar parts; each is 0 for the blank date.
  int Year() const;
  int Month() const;      // 1..12
  int Day() const;        // 1..31
  int DayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
  int DayOfYear() const;  // 1..366
  int64_t Serial() const { return serial_; }

  // Day arithmetic. Blank plus or minus days stays blank; a real date stays
  // within 0001-01-01 .. 9999-12-31 (clamped there, never blank); the
  // difference of two dates is in days (0 when either is blank).
  Date operator+(int64_t days) const;
  Date operator-(int64_t days) const;
  int64_t operator-(const Date& other) const;

  friend bool operator==(const Date&, const Date&) = default;
  friend std::strong_ordering operator<=>(const Date& a, const Date& b) {
    return a.serial_ <=> b.serial_;
  }

  // "YYYYMMDD", or 8 blanks for the blank date.
  std::string DTOS() const;

 private:
  explicit Date(int64_t serial) : serial_(serial) {}
  int64_t serial_ = -1;
};

// "yy.mm.dd" ("yyyy.mm.dd" with `century`); blank gives "  .  .  "
// ("    .  .  " with century).
std::string DTOC(const Date& d, bool century = false);

// Reads a typed or stored date in the "yy.mm.dd" form (any one of . / - as
// separator, blanks around a part ignored, one-digit parts accepted;
// "yyyy.mm.dd" also accepted). A one- or two-digit year is read in the
// century that puts it closest to the year of `today` (or of the present
// day when `today` is blank); of two equally close years, 50 before and 50
// after, the later: in 2026 "76" is 2076 and "77" is 1977. An all-blank
// text (or "  .  .  ") is the blank date; a text that is not a real day
// gives nullopt.
std::optional<Date> CTOD(std::string_view text, const Date& today);

// The year a one- or two-digit year `yy` means as CTOD reads it: the one
// closest to the year of `today` (the present day when blank), of two
// equally close the later.
int FullYear(int yy, const Date& today);

// English month name, "January" .. "December"; "" outside 1..12.
std::string MonthName(int month);
// English day name, "Sunday" .. "Saturday" for 1..7; "" otherwise.
std::string DayName(int dow);

}  // namespace vantor::value

#endif  // VANTOR_PLATFORM_VALUE_DATE_H_
