#include "platform/CompactCoder.h"

#include "platform/ArchiveStream.h"

namespace platform {

QByteArray CompactCoder::encode(const QVariant& value)
{
    const std::optional<QVariant> tree = RecordMapper::archiveTree(value, RecordMapper::Keys::PropertyNames);
    if (!tree)
        return {};
    return ArchiveStream::encode(*tree, Magic, FormatVersion, false);
}

std::optional<QVariant> CompactCoder::decodeTree(const QByteArray& data)
{
    return ArchiveStream::decode(data, Magic, FormatVersion, false);
}

std::optional<QVariant> CompactCoder::decode(const QByteArray& data)
{
    const std::optional<QVariant> tree = decodeTree(data);
    if (!tree)
        return std::nullopt;
    return RecordMapper::fromArchiveTree(*tree, QMetaType::fromType<QVariant>(),
                                         RecordMapper::Keys::PropertyNames);
}

} // namespace platform
