#pragma once

#include "base/QNButton.h"
#include "features/community/QNCheckColumnViewDelegate.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNColumn.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// The 275 × 250 column picker: "选择栏目" over one row per column (150 points shared by the rows;
// the row of the last chosen column shown selected), then "取消" (tag 0) and "确定" (tag 1), which
// report on touch-down. Confirming needs a row tapped in this picker, else "请选择栏目" shows and
// the picker stays; it never closes itself. The rows are made once, when the columns are given.
class QNCheckColumnView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 275;
    static constexpr int Height = 250;

    explicit QNCheckColumnView(QWidget* parent = nullptr);

    QList<QNColumn> columns() const { return m_columns; }
    void setColumns(const QList<QNColumn>& columns);
    QString lastSelectColumnId() const { return m_lastSelectColumnId; }
    void setLastSelectColumnId(const QString& columnId);
    QNCheckColumnViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNCheckColumnViewDelegate* delegate) { m_delegate.set(delegate); }

    QList<QNButton*> rows() const;
    QNButton* defaultSelectedBtn() const { return m_defaultSelectedBtn; }
    QNButton* selectedBtn() const { return m_selectedBtn; }
    platform::Button* cancelButton() const { return m_cancel; }
    platform::Button* confirmButton() const { return m_confirm; }

    void getColumnTitle(QNButton* row);
    void click(platform::Button* button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addSubviews();
    void addMiddleView();
    void addCancelAndConfirm();
    void markDefault();

    QList<QNColumn> m_columns;
    QString m_lastSelectColumnId;
    platform::WeakDelegate<QNCheckColumnViewDelegate> m_delegate;
    QPointer<QWidget> m_listView;
    QList<QPointer<QNButton>> m_rows;
    QPointer<QNButton> m_defaultSelectedBtn;
    QPointer<QNButton> m_selectedBtn;
    QPointer<platform::Button> m_cancel;
    QPointer<platform::Button> m_confirm;
};
