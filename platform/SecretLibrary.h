#pragma once

#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

namespace platform {

// libsecret, opened when the Secret Service is first asked for rather than by the loader at
// start-up (it brings GIO with it): the password functions that the credential store calls.
struct SecretLibrary {
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_clear_sync) clear = nullptr;
    decltype(&secret_password_free) free = nullptr;

    // The library, opened on the first call; nullptr, with the reason logged, when it or one of
    // its functions cannot be found.
    static const SecretLibrary* shared();
};

} // namespace platform
