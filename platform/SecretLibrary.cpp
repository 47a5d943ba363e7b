#ifdef HAVE_LIBSECRET
#include "SecretLibrary.h"

#include "RuntimeLibrary.h"

#include <optional>

namespace platform {

const SecretLibrary* SecretLibrary::shared()
{
    static const std::optional<SecretLibrary> library = []() -> std::optional<SecretLibrary> {
        RuntimeLibrary file(QStringLiteral("secret-1"), 0);
        SecretLibrary functions;
        file.resolve(functions.lookup, "secret_password_lookup_sync");
        file.resolve(functions.store, "secret_password_store_sync");
        file.resolve(functions.clear, "secret_password_clear_sync");
        file.resolve(functions.free, "secret_password_free");
        if (!file.isComplete("credentials"))
            return std::nullopt;
        return functions;
    }();
    return library ? &*library : nullptr;
}

} // namespace platform
#endif
