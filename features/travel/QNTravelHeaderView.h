#pragma once

#include "features/travel/QNTravelHeaderViewDelegate.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNTravelGallery.h"

#include "base/CycleScrollView.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CycleScrollView;
class QNFunctionButton;

// The travel home's header (W × (B + 110), B = W × 200 / 320): once the gallery answer has
// arrived, a 5-second carousel of its pictures over a strip of the four category buttons; empty
// until then, and for good when the gallery fails.
class QNTravelHeaderView : public QWidget {
    Q_OBJECT
public:
    // A new header, sized, asking for the gallery.
    static QNTravelHeaderView* headerView();

    QNTravelHeaderViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNTravelHeaderViewDelegate* delegate) { m_delegate.set(delegate); }

    const QList<QNTravelGallery>& travelGralleryList() const { return m_travelGralleryList; }
    // Builds the banner and the strip from the gallery's pictures.
    void setTravelGralleryList(const QList<QNTravelGallery>& list);

    CycleScrollView* scrollView() const { return m_scrollView; }
    QWidget* buttomView() const { return m_buttomView; }
    QList<QNFunctionButton*> functionButtons() const;

    void startTimer();
    void pauseTimer();
    void endTimer();
    // The close callback of a full-screen picture browser: the banner shows page index − 1 and
    // its timer resumes.
    void fullScreenImageBrowserWillDisappear(int index);

    static double bannerHeight();
    // Button i of the strip: 20 from each edge, three equal gaps.
    static QRectF functionButtonFrame(int position);

private:
    explicit QNTravelHeaderView(QWidget* parent = nullptr);
    void setupButtonWithTitle(const QString& title, const QString& imageName, const QString& imagePressedName, int type,
                              int position);

    QList<QNTravelGallery> m_travelGralleryList;
    platform::WeakDelegate<QNTravelHeaderViewDelegate> m_delegate;
    QPointer<CycleScrollView> m_scrollView;
    QPointer<QWidget> m_buttomView;
};
