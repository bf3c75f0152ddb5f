#include "ui/controls/SLAccessible.h"

#include "ui/controls/SLButton.h"
#include "ui/controls/UTSlider.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <cmath>

namespace {

class ButtonInterface : public QAccessibleWidget {
  public:
    explicit ButtonInterface(SLButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    SLButton* button() const { return static_cast<SLButton*>(widget()); }

    QAccessible::Role role() const override {
        switch (button()->kind()) {
        case SLButton::Kind::Choice:
            return QAccessible::RadioButton;
        case SLButton::Kind::PageTab:
            return QAccessible::PageTab;
        case SLButton::Kind::Link:
            return QAccessible::Link;
        case SLButton::Kind::Picture:
            return QAccessible::Graphic;
        case SLButton::Kind::PushButton:
            break;
        }
        return QAccessible::Button;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return button()->spokenName();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const SLButton::Kind kind = button()->kind();
        if (kind == SLButton::Kind::Choice || kind == SLButton::Kind::PageTab) {
            state.checkable = true;
            state.checked = button()->selected();
            state.selectable = kind == SLButton::Kind::PageTab;
            state.selected = kind == SLButton::Kind::PageTab && button()->selected();
        }
        if (!button()->userInteractiveEnabled())
            state.disabled = true;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction() || action == toggleAction())
            button()->performClick();
        else
            QAccessibleWidget::doAction(action);
    }
};

class SliderInterface : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit SliderInterface(UTSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    UTSlider* slider() const { return static_cast<UTSlider*>(widget()); }
    bool ticks() const { return slider()->numberOnTickMarks() >= 2; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return currentValue().toString();
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override {
        if (ticks())
            return int(slider()->currentTickMark());
        return int(std::lround(slider()->value() * 100));
    }
    void setCurrentValue(const QVariant& value) override {
        const double top = maximumValue().toDouble();
        slider()->userSetValue(top > 0 ? value.toDouble() / top : 0.0);
    }
    QVariant maximumValue() const override { return ticks() ? int(slider()->numberOnTickMarks() - 1) : 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
    // Our controls have no meta-object of their own: Qt asks by QWidget, and the type says which.
    if (auto* button = dynamic_cast<SLButton*>(object))
        return new ButtonInterface(button);
    if (auto* slider = dynamic_cast<UTSlider*>(object))
        return new SliderInterface(slider);
    return nullptr;
}

} // namespace

void SLAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}
