// The maker's web sites that the help menu and the about panel open, each followed by a page
// path and the product's information query.
#pragma once

namespace OXU {

constexpr const char16_t* kMakerCorporateSite = u"https://www.orlix.com/";
constexpr const char16_t* kMakerProductSite = u"https://client.orlix.com/";

}  // namespace OXU
