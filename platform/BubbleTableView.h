#pragma once

#include "platform/BubbleData.h"
#include "platform/TableView.h"

#include <QImage>
#include <QMargins>
#include <memory>

namespace platform {

class BubbleTableViewDataSource;

// A chat-bubble table: on reloadData() it takes the messages from its data source, orders
// them by date (messages without a date first, ties in the data source's order), and shows
// one row per message with the date above a message that is later than the one before it;
// the user's messages sit at the right, the others' at the left. One section; rows are not
// selectable.
class BubbleTableView : public TableView {
    Q_OBJECT
public:
    explicit BubbleTableView(QWidget* parent = nullptr);
    ~BubbleTableView() override;

    BubbleTableViewDataSource* bubbleDataSource() const;
    void setBubbleDataSource(BubbleTableViewDataSource* dataSource);

    // Pictures of the two bubbles, stretched around the text with capInsets kept.
    void setBubbleImages(const QImage& mine, const QImage& someoneElse, const QMargins& capInsets);

    // Reads the messages again from the data source and lays the rows out.
    void reloadData();

    // The messages as shown, in order, and whether a row shows its date.
    QList<BubbleData> bubbles() const;
    bool showsDateAtRow(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Rows;
    std::unique_ptr<Rows> m_rows;
};

} // namespace platform
