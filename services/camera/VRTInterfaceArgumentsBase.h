#pragma once

#include "platform/Error.h"
#include "platform/Record.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// Base of the camera service's argument records. A record declares one property per argument;
// its JSON key map names the argument on the wire (the property's own name otherwise). Before a
// call the record checks its required arguments, in order, and gives every unset text property
// an empty text.
class VRTInterfaceArgumentsBase : public platform::Record {
    Q_GADGET
public:
    // A required argument: its property and the message when it is missing.
    struct RequiredArgument {
        const char* property;
        QString message;
    };

    VRTInterfaceArgumentsBase() = default;
    VRTInterfaceArgumentsBase(const VRTInterfaceArgumentsBase&) = default;
    VRTInterfaceArgumentsBase& operator=(const VRTInterfaceArgumentsBase&) = default;
    virtual ~VRTInterfaceArgumentsBase() = default;

    static inline const QString ErrorDomain = QStringLiteral("LumoraSceneInterfaceArgumentsErrorDomain");

    // Checks the required arguments in order; at the first missing one fills error and
    // returns false. Then gives the unset text properties of the record's own class an empty
    // text and returns true. A text is present when it is not empty, a number when it has a
    // value whose decimal text is not empty, bytes when there are some.
    virtual bool validate(platform::Error* error);

    // The record's query fields after validation: every property of its own class under its
    // wire key; texts as they are, numbers, integers and Booleans as decimal text.
    QList<QPair<QString, QString>> argumentFields() const;

    bool isPropertyReturnString(const char* property) const;
    void setPropertyEmptyStringIfNil(const char* property);
    // The block's answer, or true without a block.
    bool validateWithBlock(const std::function<bool(VRTInterfaceArgumentsBase&, platform::Error*)>& block,
                           platform::Error* error);

    // Domain LumoraSceneInterfaceArgumentsErrorDomain, code 1.
    static platform::Error errorWithDescription(const QString& description);

    bool operator==(const VRTInterfaceArgumentsBase&) const = default;

protected:
    virtual const QMetaObject* argumentsMetaObject() const { return &staticMetaObject; }
    virtual platform::KeyMap argumentKeys() const { return {}; }
    virtual QList<RequiredArgument> requiredArguments() const { return {}; }
    bool isArgumentPresent(const char* property) const;
    // The base's step: unset texts become empty texts.
    bool fillEmptyStrings();
};

// In each argument record's class body: lets the base read the record's properties and keys.
#define VRT_INTERFACE_ARGUMENTS                                                                                        \
protected:                                                                                                             \
    const QMetaObject* argumentsMetaObject() const override                                                            \
    {                                                                                                                  \
        return &staticMetaObject;                                                                                      \
    }                                                                                                                  \
    platform::KeyMap argumentKeys() const override                                                                     \
    {                                                                                                                  \
        return JSONKeyPathsByPropertyKey();                                                                            \
    }
