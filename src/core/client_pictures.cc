/*
 * Looks up the edit picture of a client field in a fixed table, ignoring the case of the name
 * asked for.
 */
#include "core/client_pictures.h"

#include <string>

#include "platform/value/text.h"

namespace vantor::core {

std::string_view ClientFormPicture(std::string_view field) {
  struct Named {
    std::string_view field;
    const char* picture;
  };
  static constexpr Named kPictures[] = {
      {"FNAME", kClientFirstNamePicture}, {"LNAME", kClientLastNamePicture},
      {"COMPANY", kClientLongPicture},    {"ADDR", kClientLongPicture},
      {"CITY", kClientCityPicture},       {"PROV", kClientProvPicture},
      {"PCODE", kClientPostCodePicture},  {"CO", kClientCountryPicture},
      {"PHONE", kClientPhonePicture},     {"UDF", kClientNumberPicture},
  };
  // Only the argument is raised to capitals, so names in the table must be written in capitals or
  // they are never found.
  const std::string name = value::Upper(field);
  for (const Named& n : kPictures) {
    if (n.field == name) return n.picture;
  }
  // An empty view, not an error, marks a field without a picture.
  return {};
}

}  // namespace vantor::core
