#pragma once

#include "base/ZRAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/PickerView.h"
#include "platform/PickerViewDataSource.h"
#include "platform/PickerViewDelegate.h"
#include "platform/TextField.h"

#include <QPointer>
#include <QStringList>

// "查询违章车辆" (or the opening item's name): the car's type, chosen in a picker ("02" until
// one is), its plate number, sent in upper case, and the last digits of its frame number; the
// query checks only that the plate and the digits are filled and opens the violations of that
// car. The plate goes out as the registered cars hold it: the prefix on the prefix button (the
// default province or the chosen prefix) in front of the typed number.
class ZRViolationQueriesViewController : public ZRAppBaseViewController,
                                         public platform::PickerViewDataSource,
                                         public platform::PickerViewDelegate {
    Q_OBJECT
public:
    explicit ZRViolationQueriesViewController(QObject* parent = nullptr);

    platform::TextField* carTypeTextField() const { return m_carTypeTextField; }
    platform::TextField* carNumberTextField() const { return m_carNumberTextField; }
    platform::TextField* frameAfterFourTextField() const { return m_frameAfterFourTextField; }
    platform::PickerView* carTypePickView() const { return m_carTypePickView; }
    platform::PickerView* carNumberPickView() const { return m_carNumberPickView; }
    platform::Button* searchButton() const { return m_searchButton; }
    platform::Button* carTypeButton() const { return m_carTypeButton; }
    platform::Button* carNumberButton() const { return m_carNumberButton; }
    QStringList carTypeList() const { return m_carTypeList; }
    QStringList carTypeNumberList() const { return m_carTypeNumberList; }
    QStringList carNumberList() const { return m_carNumberList; }
    int carTypePickerIndex() const { return m_carTypePickerIndex; }
    int carNumberPickerIndex() const { return m_carNumberPickerIndex; }

    void checkButtonAction();
    // The prefix and the typed number in upper case, together; a number typed with the prefix
    // already in front is taken as it is. Empty when nothing is typed.
    static QString plateNumber(const QString& prefix, const QString& typed);
    void pickerButtonTouched();
    void selectCarType();
    void selectCarNumber();

    int numberOfRowsInComponent(platform::PickerView* pickerView, int component) override;
    QString titleForRow(platform::PickerView* pickerView, int row, int component) override;
    void didSelectRow(platform::PickerView* pickerView, int row, int component) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList rowsOf(platform::PickerView* pickerView) const;

    QPointer<platform::TextField> m_carTypeTextField;
    QPointer<platform::TextField> m_carNumberTextField;
    QPointer<platform::TextField> m_frameAfterFourTextField;
    QPointer<platform::PickerView> m_carTypePickView;
    QPointer<platform::PickerView> m_carNumberPickView;
    QPointer<platform::Button> m_searchButton;
    QPointer<platform::Button> m_pickerDoneButton;
    QPointer<platform::Button> m_carTypeButton;
    QPointer<platform::Button> m_carNumberButton;
    QStringList m_carTypeList;
    QStringList m_carTypeNumberList;
    QStringList m_carNumberList;
    int m_carTypePickerIndex = 0;
    int m_carNumberPickerIndex = 0;
};
