/*
 * Ties the four properties of a dictionary entry to differently named JSON keys, such as id for
 * commentId and dictionaryTypeId for commentTypeId.
 */
#include "services/camera/VRTCommentSysDictionary.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTCommentSysDictionary)

platform::KeyMap VRTCommentSysDictionary::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("commentId"), QStringLiteral("id")},
        {QStringLiteral("commentName"), QStringLiteral("name")},
        {QStringLiteral("commentCode"), QStringLiteral("code")},
        {QStringLiteral("commentTypeId"), QStringLiteral("dictionaryTypeId")},
    };
}
