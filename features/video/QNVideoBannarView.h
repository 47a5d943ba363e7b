#pragma once

#include "base/CycleScrollView.h"
#include "services/station/QNVideoViewsModel.h"

#include <QList>
#include <functional>

// A self-advancing banner of pictures on the endless carousel: one picture per item, the
// current item's title on the dark strip along the bottom. A tap on the picture hands the
// current index to TapActionBlock, a tap on the title to TapTitleActionBlock (or, without one,
// to TapActionBlock); elsewhere on the strip a tap does nothing.
class QNVideoBannarView : public CycleScrollView {
    Q_OBJECT
public:
    using TapAction = std::function<void(int index)>;
    static constexpr double AnimationSeconds = 1.0;

    explicit QNVideoBannarView(const QRect& frame, QWidget* parent = nullptr);

    QList<QNVideoViewsModel> dataArray() const { return m_dataArray; }
    // The items; the pages are built from them at once.
    void setDataArray(const QList<QNVideoViewsModel>& dataArray);
    void setTapActionBlock(TapAction tap) { m_tapAction = std::move(tap); }
    void setTapTitleActionBlock(TapAction tap) { m_tapTitleAction = std::move(tap); }

    // A tap at a point of the banner.
    void contentViewTapAction(const QPointF& point);

    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

private:
    void showTitle();

    QList<QNVideoViewsModel> m_dataArray;
    TapAction m_tapAction;
    TapAction m_tapTitleAction;
};
