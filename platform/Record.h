#pragma once

#include "platform/ValueTransformer.h"

#include <QJsonValue>
#include <QMetaObject>
#include <QString>
#include <QStringList>

namespace platform {

// Base of the records mapped from JSON and archived by RecordMapper. A record is a Q_GADGET
// whose properties are Q_PROPERTY(... MEMBER ...). A derived record may hide these static
// functions to declare what differs from the defaults:
//   JSONKeyPathsByPropertyKey()  property -> JSON key (unnamed properties use their own name);
//                                a derived class's map replaces its base's
//   JSONTransformers()           property -> ValueTransformer; inherited unless hidden
//   archiveKeysByPropertyKey()   property -> archive key, "" leaves the property out
//   modelVersion                 stored with every archive of the record
//   archiveDecodesOverDefaults   false: properties missing from an archive are empty instead of
//                                keeping their defaults
//   setJSONValue(record, key, value)  a hook that takes a JSON key first; true when handled
//   JSONKeysReadByHand()         JSON keys the record's own reader takes from the answer (not
//                                mapped to a property, and not reported as undefined)
// and registers itself with CITYMEDIA_REGISTER_RECORD(Class) in its source file.
class Record {
    Q_GADGET
public:
    static KeyMap JSONKeyPathsByPropertyKey() { return {}; }
    static TransformerMap JSONTransformers() { return {}; }
    static KeyMap archiveKeysByPropertyKey() { return {}; }
    static QStringList JSONKeysReadByHand() { return {}; }
    static constexpr int modelVersion = 1;
    static constexpr bool archiveDecodesOverDefaults = true;

    bool operator==(const Record&) const = default;
};

} // namespace platform
