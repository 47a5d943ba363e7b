#pragma once

#include "platform/WeakDelegate.h"

#include <QWidget>

class QListWidget;

namespace platform {

class PickerViewDataSource;
class PickerViewDelegate;

// The phone's picker with one component (component 0): a column of row titles, the chosen row
// marked. A tap on a row chooses it and tells the delegate; selectRow() chooses without telling.
// Rows and titles are read from the data source and the delegate on reloadAllComponents().
class PickerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultHeight = 216;

    explicit PickerView(QWidget* parent = nullptr);
    ~PickerView() override;

    PickerViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(PickerViewDataSource* dataSource);
    PickerViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(PickerViewDelegate* delegate);

    void reloadAllComponents();
    int numberOfComponents() const { return 1; }
    int numberOfRowsInComponent(int component) const;
    QString titleForRow(int row, int component) const;
    // -1 while no row is chosen.
    int selectedRowInComponent(int component) const;
    void selectRow(int row, int component, bool animated = false);
    // Where a row shows, in the picker's coordinates (empty for a row that does not exist).
    QRect rectForRow(int row, int component) const;

private:
    void rowTapped(int row);

    WeakDelegate<PickerViewDataSource> m_dataSource;
    WeakDelegate<PickerViewDelegate> m_delegate;
    void markSelected();

    QListWidget* m_list = nullptr;
    int m_selected = -1;
};

} // namespace platform
