#pragma once

#include "base/ZRAppBaseViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoComments.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"

#include <QPointer>

// The comments of one shared photo on a page of their own, below the navigation bar; the page
// shows the loading view until the first answer.
class ZRRarUzudOvoPhotoCommentListViewController : public ZRAppBaseViewController {
    Q_OBJECT
    Q_PROPERTY(ZRRarUzudOvoSharedPhotoInfo::Pointer photoInfo READ photoInfo WRITE setPhotoInfo)
public:
    static inline const QString CellIdentifier = QStringLiteral("RarUzudOvoCommentListTableViewCellIdentifier");

    Q_INVOKABLE explicit ZRRarUzudOvoPhotoCommentListViewController(QObject* parent = nullptr);
    static ZRRarUzudOvoPhotoCommentListViewController* initPhotoCommentWithPhotoInfo(
        const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo);

    ZRRarUzudOvoSharedPhotoInfo::Pointer photoInfo() const { return m_photoInfo; }
    void setPhotoInfo(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo) { m_photoInfo = photoInfo; }
    // Made when the view loads.
    ZRRarUzudOvoPhotoComments* comments() const { return m_comments; }

protected:
    void viewDidLoad() override;

private:
    ZRRarUzudOvoSharedPhotoInfo::Pointer m_photoInfo;
    QPointer<ZRRarUzudOvoPhotoComments> m_comments;
};
