// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "layoutcheck.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace {
// A pixel of rounding is no fault.
constexpr double Slack = 1.0;

// An item's own opacity does not include its parents', so the chain up to the root is multiplied:
// an opaque text in a 0.5 panel on a 0.5 page gives 0.25.
double effectiveOpacity(const QQuickItem *item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// Matched by the class name, which also takes in types derived from QQuickText such as Label; an
// input's text is not one of these.
bool isText(const QQuickItem *item)
{
    return item->inherits("QQuickText");
}

QString textOf(const QQuickItem *item)
{
    return item->property("text").toString().trimmed();
}

bool isControlClass(const QObject *item)
{
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextInput")
        || item->inherits("QQuickTextEdit") || item->inherits("QQuickComboBox")
        || item->inherits("QQuickSpinBox") || item->inherits("QQuickSlider");
}

/// A control a finger taps: a button, an input, ..., or the item a MouseArea or
/// TapHandler makes tappable.
bool isTappable(const QQuickItem *item)
{
    // Being disabled does not rule a control out by itself: a disabled button that could take the
    // focus falls through to the tests below and still counts.
    if (!item->isEnabled()) {
        // A disabled control that never takes the focus is a picture.
        const QVariant policy = item->property("focusPolicy");
        if (item->inherits("QQuickAbstractButton") && policy.isValid() && policy.toInt() == Qt::NoFocus)
            return false;
    }
    if (isControlClass(item))
        return true;
    for (const QQuickItem *child : item->childItems()) {
        if (child->inherits("QQuickMouseArea") && child->isVisible() && child->isEnabled())
            return true;
    }
    // A TapHandler is a plain QObject and not an item, so childItems() would not list it; it has
    // to be looked up among the QObject children.
    for (const QObject *child : item->children()) {
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
            return true;
    }
    return false;
}

bool isTextInputInside(const QQuickItem *item)
{
    // The TextInput of a SpinBox or ComboBox is part of that control.
    return item->inherits("QQuickTextInput") && !item->inherits("QQuickTextField");
}

// One thing to judge, a text or a tappable control. The pointers are borrowed from the live item
// tree, so entries are good only while that tree stands unchanged.
struct Entry
{
    QQuickItem *item = nullptr;
    QQuickItem *unit = nullptr;   ///< the innermost tappable control holding it, or itself
    QRectF rect;                  ///< in scene coordinates, as drawn (texts: their glyphs)
    QRectF visible;               ///< the part that clipping ancestors let through
};

QString describe(const QQuickItem *item)
{
    QString name = item->objectName();
    QString className = QString::fromLatin1(item->metaObject()->className());
    // A type defined in QML gets a generated class name such as AppButton_QMLTYPE_12; the part
    // before the first underscore is the readable one.
    className = className.section(QLatin1Char('_'), 0, 0);
    QString out = name.isEmpty() ? className : name;
    const QString text = item->property("text").toString();
    if (!text.isEmpty())
        out += QStringLiteral(" \"%1\"").arg(text.left(50).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return out;
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(qRound(r.width())).arg(qRound(r.height())).arg(qRound(r.x())).arg(qRound(r.y()));
}

// Holds the state of a single check: collect() fills the entries, then run() judges them and
// appends to the faults. Neither list is ever cleared, so each check needs a new Walker, with the
// window set before run().
struct Walker
{
    QQuickWindow *window = nullptr;
    QRectF windowRect;
    QList<Entry> entries;
    QList<LayoutCheck::Fault> faults;

    void fault(LayoutCheck::Kind kind, const QString &what, const QList<const QQuickItem *> &items)
    {
        LayoutCheck::Fault f {kind, what, {}, {}};
        for (const QQuickItem *item : items) {
            // Takes the nearest name from the item upwards, so an unnamed label is reported under
            // the control or page around it. An item with no named ancestor adds no id, so ids and
            // items need not pair up by position.
            for (const QQuickItem *up = item; up; up = up->parentItem()) {
                if (!up->objectName().isEmpty()) {
                    f.ids << up->objectName();
                    break;
                }
            }
            const QString text = item->property("text").toString();
            if (!text.isEmpty())
                f.texts << text;
        }
        faults << f;
    }

    /// The rectangle as a customer sees it: within every clipping ancestor and every
    /// list's viewport. Reports what a container cuts that cannot be scrolled to.
    QRectF visibleRect(const QQuickItem *item, const QRectF &rect, bool report)
    {
        // Works outwards from the parent and narrows the rectangle at each clipping ancestor, so
        // an outer container is judged only on what the inner ones let through.
        QRectF shown = rect;
        for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            const bool flickable = up->inherits("QQuickFlickable");
            if (!flickable && !up->clip())
                continue;
            const QRectF region = up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
            // Once nothing is left to see, as with a row scrolled out of its list, no cut is
            // reported.
            if (report && !shown.isEmpty()) {
                bool cut = false;
                if (flickable) {
                    // What sticks out across the way it scrolls cannot be reached.
                    const bool scrollsX = up->property("contentWidth").toDouble() > up->width() + Slack;
                    const bool scrollsY = up->property("contentHeight").toDouble() > up->height() + Slack;
                    // Each axis is judged alone. In a list 360 wide with content 360 wide, a text
                    // reaching 380 is cut, because no sideways scrolling can bring it in; with
                    // content 720 wide it is not. Running past the bottom is fine as long as the
                    // content is taller than the list.
                    cut = (!scrollsX && (shown.left() < region.left() - Slack || shown.right() > region.right() + Slack))
                       || (!scrollsY && (shown.top() < region.top() - Slack || shown.bottom() > region.bottom() + Slack));
                } else {
                    cut = !region.adjusted(-Slack, -Slack, Slack, Slack).contains(shown);
                }
                if (cut) {
                    fault(LayoutCheck::Kind::Cut,
                          QStringLiteral("%1 (%2) is cut by %3 (%4)").arg(describe(item), rectText(rect), describe(up), rectText(region)),
                          {item});
                    // Only the innermost container that cuts is reported, so one long text does
                    // not give a fault for every ancestor; the narrowing still goes on.
                    report = false;
                }
            }
            shown = shown.intersected(region);
        }
        return shown;
    }

    /// Beyond the window's sides; below or above it only where no list scrolls it in.
    void outside(const Entry &e)
    {
        // Any Flickable above the item excuses the top and bottom, whichever way it scrolls. The
        // sides are never excused: in a window 360 wide, a right edge at 362 is a fault even
        // inside a list.
        bool scrolled = false;
        for (const QQuickItem *up = e.item->parentItem(); up && !scrolled; up = up->parentItem())
            scrolled = up->inherits("QQuickFlickable");
        const bool out = e.rect.left() < -Slack || e.rect.right() > windowRect.right() + Slack
                      || (!scrolled && (e.rect.top() < -Slack || e.rect.bottom() > windowRect.bottom() + Slack));
        if (out)
            fault(LayoutCheck::Kind::Outside, QStringLiteral("%1 (%2) is outside the window").arg(describe(e.item), rectText(e.rect)), {e.item});
    }

    void collect(QQuickItem *item, QQuickItem *unit, const QQuickItem *skip)
    {
        // Returning here drops the whole subtree, which is also how the overlay is kept out when
        // the page is walked.
        if (item == skip || !item->isVisible() || effectiveOpacity(item) < 0.01)
            return;
        // Within a tappable row a button is a control of its own.
        QQuickItem *myUnit = unit;
        // An input inside a tappable control keeps the outer unit, so the two are not compared
        // with each other or measured separately.
        const bool tappable = isTappable(item) && !(unit && isTextInputInside(item));
        if (tappable)
            myUnit = item;
        const bool text = isText(item) && !textOf(item).isEmpty();
        if ((text || myUnit == item) && item->width() > 0 && item->height() > 0) {
            // A text's bounding rectangle follows its laid-out glyphs and may be larger or smaller
            // than the item, while a control is measured by its full box.
            const QRectF local = text ? item->boundingRect() : QRectF(0, 0, item->width(), item->height());
            Entry e {item, myUnit ? myUnit : item, item->mapRectToScene(local), {}};
            e.visible = visibleRect(item, e.rect, false).intersected(windowRect);
            // An item with no visible part gets no entry, so the checks in run() see only what
            // shows at least partly.
            if (!e.visible.isEmpty())
                entries << e;
        }
        // Children are walked even when the item itself was not recorded, since a container of
        // zero size can still show its children.
        for (QQuickItem *child : item->childItems())
            collect(child, myUnit, skip);
    }

    void run(QQuickItem *root)
    {
        windowRect = QRectF(0, 0, window->width(), window->height());
        // While a pop-up is open, only the pop-ups.
        QQuickItem *overlay = nullptr;
        for (QQuickItem *child : root->childItems()) {
            if (child->inherits("QQuickOverlay"))
                overlay = child;
        }
        QList<QQuickItem *> popups;
        if (overlay) {
            for (QQuickItem *child : overlay->childItems()) {
                // A pop-up still fading in or out does not count as open; if no other is open, the
                // page beneath is checked instead.
                if (child->inherits("QQuickPopupItem") && child->isVisible() && child->opacity() > 0.99)
                    popups << child;
            }
        }
        if (popups.isEmpty()) {
            collect(root, nullptr, overlay);
        } else {
            for (QQuickItem *popup : popups)
                collect(popup, nullptr, nullptr);
        }

        // It is enough that the variable is set; its value is not read.
        if (qEnvironmentVariableIsSet("ZELTO_LAYOUT_DEBUG")) {
            for (const Entry &e : entries)
                qInfo("layout entry %s unit %s %s", qPrintable(describe(e.item)), qPrintable(describe(e.unit)), qPrintable(rectText(e.rect)));
        }
        for (const Entry &e : entries) {
            if (isText(e.item)) {
                if (e.item->property("truncated").toBool())
                    fault(LayoutCheck::Kind::Elided, QStringLiteral("%1 is elided (%2)").arg(describe(e.item), rectText(e.rect)), {e.item});
                // Called for the faults it records; the returned rectangle is not needed, as the
                // entry already holds its visible part.
                visibleRect(e.item, e.rect, true);
                outside(e);
            }
            // A text that is tappable itself is its own unit too, but was handled above; leaving
            // it out here keeps its faults from being listed twice.
            if (e.unit == e.item && !isText(e.item)) {
                // The half pixel allows for fractional layouts: 47.5 passes and 47.4 is small. The
                // size is taken in scene coordinates, so a scaled-down control is measured as
                // drawn.
                if (e.rect.width() < LayoutCheck::MinTarget - 0.5 || e.rect.height() < LayoutCheck::MinTarget - 0.5)
                    fault(LayoutCheck::Kind::Small, QStringLiteral("%1 is %2, smaller than 48x48").arg(describe(e.item), rectText(e.rect)), {e.item});
                outside(e);
                visibleRect(e.item, e.rect, true);
            }
        }

        // Overlaps: texts and controls of different units, neither holding the other.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const Entry &a = entries.at(i);
            // Starting after i visits each pair once and never compares an entry with itself.
            for (qsizetype j = i + 1; j < entries.size(); ++j) {
                const Entry &b = entries.at(j);
                if (a.unit == b.unit || a.item->isAncestorOf(b.item) || b.item->isAncestorOf(a.item))
                    continue;
                // A control's label against the row that holds the control: the control
                // is compared with the row's own texts instead.
                if ((a.unit != a.item && a.unit->isAncestorOf(b.item)) || (b.unit != b.item && b.unit->isAncestorOf(a.item)))
                    continue;
                // A control's label is judged with its control; two labels of one
                // control are its own design.
                const bool aInner = a.unit != a.item;
                const bool bInner = b.unit != b.item;
                // A label counts only within its control's box, so a label running past its button
                // does not make that button's neighbour overlap.
                const QRectF ra = aInner ? a.visible.intersected(a.unit->mapRectToScene(QRectF(0, 0, a.unit->width(), a.unit->height()))) : a.visible;
                const QRectF rb = bInner ? b.visible.intersected(b.unit->mapRectToScene(QRectF(0, 0, b.unit->width(), b.unit->height()))) : b.visible;
                const QRectF both = ra.intersected(rb);
                // Controls may touch (their insets are transparent); texts must not.
                const double tolerance = (isText(a.item) && isText(b.item)) ? Slack : 4.0;
                // Both sides must exceed the tolerance. Two buttons sharing a strip 3 wide and 48
                // high pass, at 5 wide they are a fault; two texts already are at 2 by 10.
                // Rectangles that do not meet give an empty intersection and pass.
                if (both.width() > tolerance && both.height() > tolerance)
                    fault(LayoutCheck::Kind::Overlap,
                          QStringLiteral("%1 (%2) overlaps %3 (%4)").arg(describe(a.item), rectText(ra), describe(b.item), rectText(rb)),
                          {a.item, b.item});
            }
        }
    }
};
} // namespace

// A null window gives an empty list, the same answer as a screen without faults, so a caller that
// must tell them apart has to test the window first.
QList<LayoutCheck::Fault> LayoutCheck::check(QQuickWindow *window)
{
    Walker walker;
    walker.window = window;
    if (window && window->contentItem())
        walker.run(window->contentItem());
    return walker.faults;
}

QString LayoutCheck::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Elided: return QStringLiteral("elided");
    case Kind::Cut: return QStringLiteral("cut");
    case Kind::Outside: return QStringLiteral("outside");
    case Kind::Overlap: return QStringLiteral("overlap");
    case Kind::Small: return QStringLiteral("small");
    }
    // Reached only with a value outside the enumeration.
    return {};
}

bool LayoutCheck::kindFromName(const QString &name, Kind *kind)
{
    // Searches through kindName(), so the spellings live in one place; a new Kind has to be added
    // to this list as well or its name is not recognised. The match is case-sensitive, and on
    // failure *kind keeps its old value.
    for (Kind k : {Kind::Elided, Kind::Cut, Kind::Outside, Kind::Overlap, Kind::Small}) {
        if (kindName(k) == name) {
            *kind = k;
            return true;
        }
    }
    return false;
}
