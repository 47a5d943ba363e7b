/*
 * Opens libsecret at run time and binds the four password functions, keeping the outcome for the
 * rest of the run.
 */
#ifdef HAVE_LIBSECRET
#include "SecretLibrary.h"

#include "RuntimeLibrary.h"

namespace platform {

const SecretLibrary* SecretLibrary::shared()
{
    // A failed attempt is kept as an empty optional, so it is not repeated by later calls.
    static const std::optional<SecretLibrary> library = RuntimeLibrary::open<SecretLibrary>(
        QStringLiteral("secret-1"), 0, "credentials", [](RuntimeLibrary& file, SecretLibrary& functions) {
            file.resolve(functions.lookup, "secret_password_lookup_sync");
            file.resolve(functions.store, "secret_password_store_sync");
            file.resolve(functions.clear, "secret_password_clear_sync");
            file.resolve(functions.free, "secret_password_free");
        });
    return library ? &*library : nullptr;
}

} // namespace platform
#endif
