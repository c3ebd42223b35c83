// The pictures the customer screen edits a client's fields with, so that a
// client entered elsewhere gets the same (names begin with a capital;
// codes are in capitals).
#ifndef VANTOR_CORE_CLIENT_PICTURES_H_
#define VANTOR_CORE_CLIENT_PICTURES_H_

#include <string_view>

namespace vantor::core {

inline constexpr const char* kClientFirstNamePicture = "!XXXXXXXX";
inline constexpr const char* kClientLastNamePicture = "!XXXXXXXXXXXXXXX";
inline constexpr const char* kClientLongPicture = "!XXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
inline constexpr const char* kClientCityPicture = "!XXXXXXXXXXXXXX";
inline constexpr const char* kClientProvPicture = "!!!!";
inline constexpr const char* kClientPostCodePicture = "!!!!!!!!!!";
inline constexpr const char* kClientCountryPicture = "!!!!!!!!";
inline constexpr const char* kClientPhonePicture = "(999)999-9999";
inline constexpr const char* kClientNumberPicture = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

// The picture of client field `field` ("FNAME", any case) on the customer
// screen; "" for a field the screen does not edit.
std::string_view ClientFormPicture(std::string_view field);

}  // namespace vantor::core

#endif  // VANTOR_CORE_CLIENT_PICTURES_H_
