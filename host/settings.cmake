# Every setting of the application, fixed when the program is built (docs/settings.md lists them).
# Addresses the project cannot know yet are example values under the identifier's domain.
set(TOLMAR_PRODUCT_NAME "Zevozad Tolmar")
set(TOLMAR_VERSION "${PROJECT_VERSION}")
set(TOLMAR_IDENTIFIER "com.prophettolmar.org")
set(TOLMAR_DESCRIPTION "This app contains all the message of Zevozad Tolmar Aurent")

set(TOLMAR_CONTENT_API_BASE "https://api.prophettolmar.org" CACHE STRING "content service base address (the API root adds /api)")
set(TOLMAR_UPDATE_SERVICE_BASE "https://updates.prophettolmar.org" CACHE STRING "update distribution service")
set(TOLMAR_RELEASE_SERVICE_BASE "https://api.prophettolmar.org" CACHE STRING "content service release address")
set(TOLMAR_UPDATE_PUBKEY
  "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgQzJFOUE5N0NEM0I5NUMxNQpSV1FWWExuVGZLbnB3aFh3Y3Q0Yllua1FlU0FQbkJtVlgzWGFkR3lwZ05kenlXbUxOamNlTnV2Kwo="
  CACHE STRING "minisign public key, Base64 of the two-line public key file")
set(TOLMAR_WEBSITE "https://prophettolmar.org" CACHE STRING "web site")
set(TOLMAR_PRIVACY_URL "https://prophettolmar.org/privacy-policy" CACHE STRING "privacy policy page")
set(TOLMAR_CONTACT_EMAIL "contact@prophettolmar.org" CACHE STRING "contact address")
set(TOLMAR_DEVELOPER_EMAIL "developer@prophettolmar.org" CACHE STRING "developer's mail address")
set(TOLMAR_DEVELOPER_TELEGRAM "https://t.me/prophettolmar_dev" CACHE STRING "developer's Telegram link")
set(TOLMAR_DEVELOPER_WHATSAPP "https://wa.me/0000000000" CACHE STRING "developer's WhatsApp link")
set(TOLMAR_VIDEO_EMBED_BASE "https://www.youtube.com/embed/" CACHE STRING "video player embed address; the video id follows")

# Developer and test builds may point the service addresses and the update key elsewhere through
# TOLMAR_* environment variables (docs/settings.md); a release build (-DTOLMAR_RELEASE=ON) never does.
option(TOLMAR_RELEASE "release build: no run-time overrides of settings" OFF)

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/config/settings_values.hpp.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/settings_values.hpp @ONLY)
