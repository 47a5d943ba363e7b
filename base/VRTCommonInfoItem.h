#pragma once

#include "base/VRTCommonInfoProtocol.h"

#include <QList>
#include <memory>

// A banner item made from any record that answers commonInfoImageURLString() and
// commonInfoTitle() (an advert, for example); items() makes a banner's list from records.
template <typename Record>
class VRTCommonInfoItem : public VRTCommonInfoProtocol {
public:
    explicit VRTCommonInfoItem(Record record)
        : m_record(std::move(record))
    {
    }

    QString commonInfoImageURLString() const override { return m_record.commonInfoImageURLString(); }
    QString commonInfoTitle() const override { return m_record.commonInfoTitle(); }
    const Record& record() const { return m_record; }

    static QList<std::shared_ptr<const VRTCommonInfoProtocol>> items(const QList<Record>& records)
    {
        QList<std::shared_ptr<const VRTCommonInfoProtocol>> list;
        for (const Record& record : records)
            list.append(std::make_shared<const VRTCommonInfoItem<Record>>(record));
        return list;
    }

private:
    Record m_record;
};
