#include "bench/PlainWindow.h"

#include "bench/Window.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <stdexcept>
#include <vector>

namespace {

enum class Kind : qint32 { LineEdit, Label, PlainTextEdit, PushButton };

constexpr qint32 kFormat = 1;

Kind KindOf(const QWidget& widget)
{
    // QPlainTextEdit and QLineEdit first: a subclass of one of the four is
    // built as that one.
    if (qobject_cast<const QPlainTextEdit*>(&widget))
        return Kind::PlainTextEdit;
    if (qobject_cast<const QLineEdit*>(&widget))
        return Kind::LineEdit;
    if (qobject_cast<const QPushButton*>(&widget))
        return Kind::PushButton;
    if (qobject_cast<const QLabel*>(&widget))
        return Kind::Label;
    throw std::runtime_error("the plain window cannot build a " + std::string(widget.metaObject()->className()));
}

// The colours a widget's palette sets apart from the palette Qt gives its
// kind, as plain code sets them: group, role and colour each.
struct PaletteColour {
    qint32 Group, Role;
    QColor Colour;
};

std::vector<PaletteColour> OwnColours(const QWidget& widget)
{
    std::vector<PaletteColour> colours;
    if (!widget.testAttribute(Qt::WA_SetPalette))
        return colours;
    const QPalette given = QApplication::palette(&widget);
    const QPalette own = widget.palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (own.color(g, r) != given.color(g, r))
                colours.push_back({group, role, own.color(g, r)});
        }
    }
    return colours;
}

void DescribeChild(QDataStream& out, const QWidget& widget)
{
    const Kind kind = KindOf(widget);
    const std::vector<PaletteColour> colours = OwnColours(widget);
    out << static_cast<qint32>(kind) << widget.objectName() << widget.geometry() << widget.isHidden()
        << widget.isEnabled() << static_cast<qint32>(widget.focusPolicy()) << static_cast<qint32>(colours.size());
    for (const PaletteColour& colour : colours)
        out << colour.Group << colour.Role << colour.Colour;
    switch (kind) {
    case Kind::LineEdit: {
        const auto& edit = static_cast<const QLineEdit&>(widget);
        out << edit.text() << edit.isReadOnly() << static_cast<qint32>(edit.maxLength())
            << static_cast<qint32>(edit.cursorPosition());
        break;
    }
    case Kind::Label: {
        const auto& label = static_cast<const QLabel&>(widget);
        out << label.text() << static_cast<qint32>(label.textFormat());
        break;
    }
    case Kind::PushButton:
        out << static_cast<const QPushButton&>(widget).text();
        break;
    case Kind::PlainTextEdit: {
        const auto& memo = static_cast<const QPlainTextEdit&>(widget);
        const QTextDocument& document = *memo.document();
        const QTextBlockFormat lines = document.firstBlock().blockFormat();
        out << memo.toPlainText() << memo.isReadOnly() << document.isUndoRedoEnabled()
            << static_cast<qint32>(memo.lineWrapMode()) << static_cast<qint32>(memo.verticalScrollBarPolicy())
            << static_cast<qint32>(memo.horizontalScrollBarPolicy()) << document.documentMargin()
            << lines.lineHeight() << static_cast<qint32>(lines.lineHeightType());
        break;
    }
    }
}

template <typename T>
T Read(QDataStream& in)
{
    T value{};
    in >> value;
    return value;
}

QWidget* BuildChild(QDataStream& in, QWidget& window)
{
    const auto kind = static_cast<Kind>(Read<qint32>(in));
    const auto name = Read<QString>(in);
    const auto geometry = Read<QRect>(in);
    const bool hidden = Read<bool>(in);
    const bool enabled = Read<bool>(in);
    const auto focusPolicy = static_cast<Qt::FocusPolicy>(Read<qint32>(in));
    std::vector<PaletteColour> colours(static_cast<std::size_t>(Read<qint32>(in)));
    for (PaletteColour& colour : colours)
        in >> colour.Group >> colour.Role >> colour.Colour;

    QWidget* widget = nullptr;
    switch (kind) {
    case Kind::LineEdit: {
        auto* edit = new QLineEdit(&window);
        edit->setText(Read<QString>(in));
        edit->setReadOnly(Read<bool>(in));
        edit->setMaxLength(Read<qint32>(in));
        edit->setCursorPosition(Read<qint32>(in));
        widget = edit;
        break;
    }
    case Kind::Label: {
        auto* label = new QLabel(&window);
        const auto text = Read<QString>(in);
        label->setTextFormat(static_cast<Qt::TextFormat>(Read<qint32>(in)));
        label->setText(text);
        widget = label;
        break;
    }
    case Kind::PushButton:
        widget = new QPushButton(Read<QString>(in), &window);
        break;
    case Kind::PlainTextEdit: {
        auto* memo = new QPlainTextEdit(&window);
        const auto text = Read<QString>(in);
        memo->setReadOnly(Read<bool>(in));
        memo->setUndoRedoEnabled(Read<bool>(in));
        memo->setLineWrapMode(static_cast<QPlainTextEdit::LineWrapMode>(Read<qint32>(in)));
        memo->setVerticalScrollBarPolicy(static_cast<Qt::ScrollBarPolicy>(Read<qint32>(in)));
        memo->setHorizontalScrollBarPolicy(static_cast<Qt::ScrollBarPolicy>(Read<qint32>(in)));
        memo->document()->setDocumentMargin(Read<qreal>(in));
        const auto lineHeight = Read<qreal>(in);
        const auto lineHeightType = Read<qint32>(in);
        memo->setPlainText(text);
        if (lineHeightType != QTextBlockFormat::SingleHeight) {
            QTextCursor all(memo->document());
            all.select(QTextCursor::Document);
            QTextBlockFormat lines;
            lines.setLineHeight(lineHeight, lineHeightType);
            all.mergeBlockFormat(lines);
        }
        widget = memo;
        break;
    }
    default:
        throw std::runtime_error("the window description is damaged");
    }
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    widget->setFocusPolicy(focusPolicy);
    widget->setEnabled(enabled);
    if (!colours.empty()) {
        QPalette palette = widget->palette();
        for (const PaletteColour& colour : colours)
            palette.setColor(static_cast<QPalette::ColorGroup>(colour.Group),
                             static_cast<QPalette::ColorRole>(colour.Role), colour.Colour);
        widget->setPalette(palette);
    }
    if (hidden)
        widget->hide();
    return widget;
}

} // namespace

WindowDescription Describe(const QWidget& window)
{
    QWidgetList children;
    for (QObject* child : window.children()) {
        if (auto* widget = qobject_cast<QWidget*>(child))
            children.push_back(widget);
    }
    const QWidget* focused = window.focusWidget();
    WindowDescription description;
    QDataStream out(&description, QIODevice::WriteOnly);
    out << kFormat << window.windowTitle() << window.size() << window.font()
        << QFont::substitutes(window.font().family()) << window.autoFillBackground()
        << (focused ? focused->objectName() : QString()) << static_cast<qint32>(children.size());
    for (const QWidget* child : children)
        DescribeChild(out, *child);
    return description;
}

std::unique_ptr<QWidget> BuildPlainWindow(const WindowDescription& description)
{
    QDataStream in(description);
    if (Read<qint32>(in) != kFormat)
        throw std::runtime_error("the window description is of another format");
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(Read<QString>(in));
    window->resize(Read<QSize>(in));
    const auto font = Read<QFont>(in);
    QFont::insertSubstitutions(font.family(), Read<QStringList>(in));
    window->setFont(font);
    window->setAutoFillBackground(Read<bool>(in));
    const auto focused = Read<QString>(in);
    const auto count = Read<qint32>(in);
    for (qint32 i = 0; i < count; ++i)
        BuildChild(in, *window);
    if (in.status() != QDataStream::Ok)
        throw std::runtime_error("the window description is damaged");
    if (auto* field = window->findChild<QWidget*>(focused, Qt::FindDirectChildrenOnly))
        field->setFocus(Qt::OtherFocusReason);
    return window;
}

std::unique_ptr<QWidget> StartPlainWindow(const WindowDescription& description)
{
    auto window = BuildPlainWindow(description);
    // The program's window takes the activation as it is shown.
    window->show();
    QApplication::setActiveWindow(window.get());
    ShowAndWait(*window);
    return window;
}

std::string PlainWindowFile(const std::string& masterFile)
{
    return masterFile + ".plain-window";
}

void SaveDescription(const WindowDescription& description, const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(description) != description.size())
        throw std::runtime_error("cannot write " + path);
}

WindowDescription LoadDescription(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path);
    return file.readAll();
}

WindowDescription DescribeProgramWindow(const std::string& masterFile)
{
    const auto form = StartWindow(masterFile);
    WindowDescription description = Describe(*form);
    SaveDescription(description, PlainWindowFile(masterFile));
    return description;
}
