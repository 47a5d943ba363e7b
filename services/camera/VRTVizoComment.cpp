/*
 * Registers the comment record and renames two keys: the property commentContent takes the JSON
 * key content.
 */
#include "services/camera/VRTVizoComment.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTVizoComment)

platform::KeyMap VRTVizoComment::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("nickName"), QStringLiteral("nickname")},
        {QStringLiteral("commentContent"), QStringLiteral("content")},
    };
}
