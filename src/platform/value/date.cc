/*
 * Converts between calendar days and a serial day count, and reads and writes dates as text. A
 * Date holds just the serial, with a negative one for the blank date; year, month and day are
 * worked out from it at each request. Input passes through FromYmd or FromSerial, which refuse
 * what lies outside years 1 to 9999, and day arithmetic clamps to the same range, so the
 * conversions behind them can rely on valid values.
 */
#include "platform/value/date.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <vector>

namespace vantor::value {

namespace {

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kSerialOf1970 = 719162;

struct Ymd {
  int year, month, day;
};

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1..12, as it indexes the table; FromYmd checks it first.
int DaysInMonth(int y, int m) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30,
                                                31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[static_cast<size_t>(m - 1)];
}

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm, eras of
// 400 years starting on 1 March).
int64_t DaysFromCivil(int y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last in
  // its year.
  y -= m <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
  // era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Counts months from March = 0; (153 * n + 2) / 5 is the number of days before month n: 31 for
  // April, 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same eras of 146097 days.
Ymd CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year of the era. The last day,
  // 146096, becomes 145999 and yields 399, not 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Day 31 of the March-based year gives 157 / 153 = 1, April, and the next line makes it day 1.
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return {y, m, d};
}

Ymd YmdOf(int64_t serial) { return CivilFromDays(serial - kSerialOf1970); }

constexpr int64_t kMaxSerial = 3652058;  // 9999-12-31

// The digits of `text` as a number; -1 when it is empty or has a non-digit.
int Number(std::string_view text) {
  // The limit of four digits also keeps n from overflowing. Signs and blanks are refused as
  // non-digits.
  if (text.empty() || text.size() > 4) return -1;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool IsSeparator(char c) { return c == '.' || c == '/' || c == '-'; }

// The parts are views into `text` and must not outlive it. There is one more part than separators,
// so an empty text yields one empty part.
std::vector<std::string_view> SplitParts(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the last character to close the final part.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || IsSeparator(text[i])) {
      parts.push_back(TrimBlanks(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  return parts;
}

// The year of a two-digit `yy` closest to `reference_year`; of two equally
// close years (50 before and 50 after) the later one.
int NearestYear(int yy, int reference_year) {
  // Starts in the century of the reference year and shifts at most once, so `yy` must be 0..99.
  // For 2026, 76 stays 2076 while 77 becomes 1977; for 2050, 0 moves from 2000 to 2100.
  int year = reference_year - reference_year % 100 + yy;
  if (year > reference_year + 50) {
    year -= 100;
  } else if (year <= reference_year - 50) {
    year += 100;
  }
  return year;
}

int PresentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

std::string TwoDigits(int n) {
  return std::string{static_cast<char>('0' + n / 10 % 10),
                     static_cast<char>('0' + n % 10)};
}

std::string FourDigits(int n) { return TwoDigits(n / 100) + TwoDigits(n % 100); }

}  // namespace

int FullYear(int yy, const Date& today) {
  // Brings any number into 0..99, negative ones too: 126 becomes 26 and -1 becomes 99.
  return NearestYear(((yy % 100) + 100) % 100,
                     today.IsBlank() ? PresentYear() : today.Year());
}

std::optional<Date> Date::FromYmd(int year, int month, int day) {
  // The month has to be checked before DaysInMonth uses it as an index.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return Date(DaysFromCivil(year, month, day) + kSerialOf1970);
}

Date Date::FromSerial(int64_t serial) {
  if (serial < 0 || serial > kMaxSerial) return Date();
  return Date(serial);
}

Date Date::FromDtos(std::string_view text) {
  // All eight places must be digits, so "2026-1-2" has the right length but still reads as blank.
  if (text.size() != 8) return Date();
  const int y = Number(text.substr(0, 4));
  const int m = Number(text.substr(4, 2));
  const int d = Number(text.substr(6, 2));
  if (y < 0 || m < 0 || d < 0) return Date();
  return FromYmd(y, m, d).value_or(Date());
}

int Date::Year() const { return IsBlank() ? 0 : YmdOf(serial_).year; }
int Date::Month() const { return IsBlank() ? 0 : YmdOf(serial_).month; }
int Date::Day() const { return IsBlank() ? 0 : YmdOf(serial_).day; }

// Serial 0 gives 1 % 7 + 1 = 2; serial 719162, 1970-01-01, gives 4 + 1 = 5, a Thursday.
int Date::DayOfWeek() const {
  // 0001-01-01 was a Monday (2).
  return IsBlank() ? 0 : static_cast<int>((serial_ + 1) % 7) + 1;
}

int Date::DayOfYear() const {
  if (IsBlank()) return 0;
  // The year of a real date is within 1..9999, so its 1 January exists and the optional holds a
  // value.
  return static_cast<int>(serial_ - FromYmd(Year(), 1, 1)->serial_) + 1;
}

Date Date::operator+(int64_t days) const {
  if (IsBlank()) return *this;
  // Clamp to the calendar's ends: arithmetic never yields the blank date.
  const int64_t room_up = kMaxSerial - serial_;
  // Clamping the day count before adding keeps the sum from overflowing, even for INT64_MAX.
  const int64_t room_down = -serial_;
  return Date(serial_ + std::clamp(days, room_down, room_up));
}

Date Date::operator-(int64_t days) const {
  if (IsBlank()) return *this;
  // INT64_MIN has no positive counterpart; INT64_MAX reaches the same clamped last day.
  if (days == INT64_MIN) return *this + INT64_MAX;
  return *this + (-days);
}

int64_t Date::operator-(const Date& other) const {
  if (IsBlank() || other.IsBlank()) return 0;
  return serial_ - other.serial_;
}

std::string Date::DTOS() const {
  if (IsBlank()) return std::string(8, ' ');
  const Ymd ymd = YmdOf(serial_);
  // Written in place: tables store every date this way.
  char text[8];
  const int parts[] = {ymd.year / 100, ymd.year % 100, ymd.month, ymd.day};
  for (int i = 0; i < 4; ++i) {
    text[2 * i] = static_cast<char>('0' + parts[i] / 10 % 10);
    text[2 * i + 1] = static_cast<char>('0' + parts[i] % 10);
  }
  // The array has no terminating null, so its length is passed.
  return std::string(text, sizeof text);
}

std::string DTOC(const Date& d, bool century) {
  if (d.IsBlank()) return century ? "    .  .  " : "  .  .  ";
  const std::string year = century ? FourDigits(d.Year()) : TwoDigits(d.Year() % 100);
  return year + "." + TwoDigits(d.Month()) + "." + TwoDigits(d.Day());
}

std::optional<Date> CTOD(std::string_view text, const Date& today) {
  const std::vector<std::string_view> parts = SplitParts(text);
  // Tested before the number of parts, because "" has one part and "  .  .  " has three, and both
  // mean the blank date.
  if (std::all_of(parts.begin(), parts.end(),
                  [](std::string_view p) { return p.empty(); })) {
    return Date();  // "", "  .  .  ", "  /  /  "
  }
  if (parts.size() != 3) return std::nullopt;
  int year = Number(parts[0]);
  // Number accepts up to four digits, so the length check is what refuses "26.123.1".
  const int month = parts[1].size() <= 2 ? Number(parts[1]) : -1;
  const int day = parts[2].size() <= 2 ? Number(parts[2]) : -1;
  if (year < 0 || month < 0 || day < 0) return std::nullopt;
  // The number of digits decides, not the value: "0026" is the year 26, while "26" takes the
  // nearest century and "126" is refused.
  if (parts[0].size() <= 2) {
    year = NearestYear(year, today.IsBlank() ? PresentYear() : today.Year());
  } else if (parts[0].size() != 4) {
    return std::nullopt;
  }
  return Date::FromYmd(year, month, day);
}

std::string MonthName(int month) {
  static constexpr std::array<const char*, 12> kNames = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  if (month < 1 || month > 12) return "";
  return kNames[static_cast<size_t>(month - 1)];
}

std::string DayName(int dow) {
  static constexpr std::array<const char*, 7> kNames = {
      "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // The blank date's DayOfWeek of 0 ends here and gives an empty name.
  if (dow < 1 || dow > 7) return "";
  return kNames[static_cast<size_t>(dow - 1)];
}

}  // namespace vantor::value
