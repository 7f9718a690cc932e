// SPDX-License-Identifier: MIT
// The window's accessible tree. The window is one widget that paints everything itself, so the
// board, its cells and the turn panel are accessibles of their own with no widget behind them:
// the window's accessible owns them (Qt's cache holds them by id and gives them their D-Bus
// paths), and all of them share what the board was given and told (BoardState). A tool reads the
// names the front end last presented and the cursor as the front end has it, so nothing here
// works a name out again.
#include "accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <utility>

#include "layout.h"
#include "words.h"

namespace plimo {
namespace {

// Where a part of the window lies on the screen.
QRect OnScreen(const QWidget& window, const QRect& rect) {
  return {window.mapToGlobal(rect.topLeft()), rect.size()};
}

// Tells the tools, while one listens, of an event of one of the window's parts.
void Tell(QAccessibleInterface* source, QAccessible::Event type) {
  QAccessibleEvent event(source, type);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

// What every part of the tree reads: the window and its front end, what a press does, and the
// names last presented.
struct BoardState {
  QWidget& window;
  const FrontEnd& front;
  std::function<void(CellIndex)> click;
  std::function<std::string()> greet;
  std::array<QString, kCellCount> cell_names;
  QString turn_name;
  // The parents of the parts: the window's accessible, its board and its message line.
  QAccessibleInterface* window_accessible = nullptr;
  QAccessibleInterface* board = nullptr;
  QAccessibleInterface* message_line = nullptr;

  CellIndex Cursor() const { return front.Cursor(); }
};

namespace {

// What every part of the window shares: it is no object of its own, lives in the window's
// top-level window, and has no text a tool may set.
class PartAccessible : public QAccessibleInterface {
 public:
  explicit PartAccessible(BoardState& state) : state_(state) {}
  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return state_.window.windowHandle(); }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  BoardState& state_;
};

// A part with no children of its own.
class LeafAccessible : public PartAccessible {
 public:
  using PartAccessible::PartAccessible;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// One board cell: a table cell named after what it shows, whose press is a click on it.
class CellAccessible : public LeafAccessible,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
 public:
  CellAccessible(BoardState& state, CellIndex cell) : LeafAccessible(state), cell_(cell) {}
  CellIndex Cell() const { return cell_; }
  const BoardState& State() const { return state_; }

  QAccessibleInterface* parent() const override { return state_.board; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? state_.cell_names[static_cast<std::size_t>(cell_)] : QString();
  }
  QRect rect() const override { return OnScreen(state_.window, layout::BoardCellRect(cell_)); }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.focused = state_.window.hasFocus() && state_.Cursor() == cell_;
    // Only the cursor's cell is said to be in view. A screen reader that reads a table's whole
    // row when the focus changes rows (Orca does by default: script_utilities.py's
    // shouldReadFullRow) reads only the row's cells in view (getShowingCellsInSameRow), so that
    // Up and Down speak just the cell moved onto; the others are read by walking onto them.
    state.offscreen = state_.Cursor() != cell_;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return ColumnOf(cell_); }
  int rowIndex() const override { return RowOf(cell_); }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) state_.click(cell_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  const CellIndex cell_;
};

// The board: a 7 x 7 table whose children are the cells in index order. It makes each cell's
// accessible when a tool first asks for it, and takes them all away with it.
class BoardAccessible : public PartAccessible, public QAccessibleTableInterface {
 public:
  using PartAccessible::PartAccessible;
  ~BoardAccessible() override {
    for (QAccessible::Id id : cells_) {
      if (id) QAccessible::deleteAccessibleInterface(id);
    }
  }

  QAccessibleInterface* Cell(int cell) const {
    if (!IsCellIndex(cell)) return nullptr;
    QAccessible::Id& id = cells_[static_cast<std::size_t>(cell)];
    if (!id) {
      id = QAccessible::registerAccessibleInterface(
          new CellAccessible(state_, static_cast<CellIndex>(cell)));
    }
    return QAccessible::accessibleInterface(id);
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const std::optional<CellIndex> cell =
        layout::BoardCellAt(state_.window.mapFromGlobal(QPoint(x, y)));
    return cell ? Cell(*cell) : nullptr;
  }
  QAccessibleInterface* parent() const override { return state_.window_accessible; }
  QAccessibleInterface* child(int index) const override { return Cell(index); }
  int childCount() const override { return kCellCount; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = dynamic_cast<const CellAccessible*>(child);
    return cell && &cell->State() == &state_ ? cell->Cell() : -1;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? QString::fromUtf8(words::BoardName()) : QString();
  }
  QRect rect() const override { return OnScreen(state_.window, layout::kBoardRect); }
  QAccessible::Role role() const override { return QAccessible::Table; }
  QAccessible::State state() const override { return {}; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                               : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return nullptr;
    return Cell(column + kColumns * row);
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return kColumns; }
  int rowCount() const override { return kRows; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  mutable std::array<QAccessible::Id, kCellCount> cells_{};
};

// The turn panel: a label saying whose turn its blinking picture shows.
class TurnAccessible : public LeafAccessible {
 public:
  using LeafAccessible::LeafAccessible;
  QAccessibleInterface* parent() const override { return state_.window_accessible; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? state_.turn_name : QString();
  }
  QRect rect() const override {
    return OnScreen(state_.window, layout::ToQRect(geometry::kTurnPanelRect));
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override { return {}; }
};

// The message line: what the last act did, in words, for screen readers alone (nothing on screen
// shows it, and it takes no room). It is a status bar holding one notification, whose name is the
// message: Orca speaks a notification as it is shown, and leaves out the word "notification" for
// one inside a status bar (WindowAccessible::Announce).
class MessageAccessible : public LeafAccessible {
 public:
  using LeafAccessible::LeafAccessible;
  void Say(const QString& message) { message_ = message; }

  QAccessibleInterface* parent() const override { return state_.message_line; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? message_ : QString();
  }
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }

 private:
  QString message_;
};

class MessageLineAccessible : public PartAccessible {
 public:
  explicit MessageLineAccessible(BoardState& state)
      : PartAccessible(state),
        message_(QAccessible::registerAccessibleInterface(new MessageAccessible(state))) {}
  ~MessageLineAccessible() override { QAccessible::deleteAccessibleInterface(message_); }
  MessageAccessible* Message() const {
    return static_cast<MessageAccessible*>(QAccessible::accessibleInterface(message_));
  }

  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return state_.window_accessible; }
  QAccessibleInterface* child(int index) const override { return index == 0 ? Message() : nullptr; }
  int childCount() const override { return 1; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child == Message() ? 0 : -1;
  }
  QString text(QAccessible::Text) const override { return {}; }
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::StatusBar; }
  QAccessible::State state() const override { return {}; }

 private:
  const QAccessible::Id message_;
};

}  // namespace

// The window: its title and frame as Qt gives any window, with the board, the turn panel and the
// message line as its children, in that order. The keyboard's focus, while the window has it, is
// on the cursor's cell. It holds what its parts share, and tells the tools what changed.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(BoardState state)
      : QAccessibleWidget(&state.window, QAccessible::Window), state_(std::move(state)) {
    state_.window_accessible = this;
    board_ = QAccessible::registerAccessibleInterface(new BoardAccessible(state_));
    turn_panel_ = QAccessible::registerAccessibleInterface(new TurnAccessible(state_));
    message_line_ = QAccessible::registerAccessibleInterface(new MessageLineAccessible(state_));
    state_.board = Board();
    state_.message_line = MessageLine();
  }
  ~WindowAccessible() override {
    QAccessible::deleteAccessibleInterface(board_);
    QAccessible::deleteAccessibleInterface(turn_panel_);
    QAccessible::deleteAccessibleInterface(message_line_);
  }

  BoardState& State() { return state_; }
  BoardAccessible* Board() const {
    return static_cast<BoardAccessible*>(QAccessible::accessibleInterface(board_));
  }
  QAccessibleInterface* TurnPanel() const { return QAccessible::accessibleInterface(turn_panel_); }
  MessageLineAccessible* MessageLine() const {
    return static_cast<MessageLineAccessible*>(QAccessible::accessibleInterface(message_line_));
  }

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < childCount() ? Children()[static_cast<std::size_t>(index)]
                                              : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto children = Children();
    const auto found = std::find(children.begin(), children.end(), child);
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The message line takes no room.
    for (QAccessibleInterface* part : {static_cast<QAccessibleInterface*>(Board()), TurnPanel()}) {
      if (part->rect().contains(x, y)) return part;
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return state_.window.hasFocus() ? Board()->Cell(state_.Cursor()) : nullptr;
  }

  // The cursor's cell has the focus, while the window has it.
  void TellCursorFocus() {
    if (!QAccessible::isActive() || !state_.window.hasFocus()) return;
    Tell(Board()->Cell(state_.Cursor()), QAccessible::Focus);
  }

  // Speaks `message` through the screen reader, after what it says of the act itself. The message
  // becomes the message line's, and is told as an announcement with Qt 6.8 and later. Older Qt has
  // none: there the message line's notification is shown, which Orca speaks with its default
  // settings, word for word (its default script's onShowingChanged, for an object:state-changed:
  // showing event of a notification).
  void Announce(const QString& message) {
    if (!QAccessible::isActive()) return;
    MessageAccessible* line = MessageLine()->Message();
    line->Say(message);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca speaks an announcement as it comes, whatever its politeness; polite asks other tools to
    // let the current speech end first.
    QAccessibleAnnouncementEvent announcement(line, message);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    // The new name first, so that a tool that keeps names has it before the showing; Orca presents
    // a name change only for the object it is on, so that one is silent.
    Tell(line, QAccessible::NameChanged);
    Tell(line, QAccessible::ObjectShow);
#endif
  }

  // What a player who meets the window hears once it has the keyboard focus: the cursor's cell,
  // and the first time, whose turn it is.
  void TellFocused() {
    if (!QAccessible::isActive() || !state_.window.hasFocus()) return;
    TellCursorFocus();
    const std::string greeting = state_.greet();
    if (!greeting.empty()) Announce(QString::fromStdString(greeting));
  }

 private:
  std::array<QAccessibleInterface*, 3> Children() const {
    return {Board(), TurnPanel(), MessageLine()};
  }

  BoardState state_;
  QAccessible::Id board_ = 0;
  QAccessible::Id turn_panel_ = 0;
  QAccessible::Id message_line_ = 0;
};

namespace {

// The game's accessible tree of `widget`, if it is a window with an accessible board.
WindowAccessible* TreeOf(QWidget* widget) {
  return dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(widget));
}

// Tells the tools, once the event loop comes back to it, that the cursor's cell in `widget` has the
// focus (WindowAccessible::TellFocused), if `widget` is a window with a board; first, if
// `activated`, that the window is active, as long as it still is.
void TellFocusedLater(QWidget* widget, bool activated) {
  QMetaObject::invokeMethod(
      widget,
      [widget, activated] {
        if (!QAccessible::isActive()) return;
        WindowAccessible* tree = TreeOf(widget);
        if (!tree) return;
        if (activated) {
          if (!widget->isActiveWindow()) return;
          QAccessible::State state;
          state.active = true;
          QAccessibleStateChangeEvent event(widget, state);
          QAccessible::updateAccessibility(&event);
        }
        tree->TellFocused();
      },
      Qt::QueuedConnection);
}

// Qt's bridge to the accessibility bus starts a moment after the program does, once the session
// bus has answered where that bus is; until then Qt tells assistive tools nothing, and it does not
// tell them afterwards what they missed. On a busy machine a window manager may well make the
// window the active window and give it the keyboard focus before then, and a screen reader would
// never hear that the game is there: it speaks a window as it hears that it became active
// (window:activate), then what has the focus. So a window that is active as the bridge starts is
// told afresh: that it is active, then the focus and the greeting. A window activated later is told
// by Qt itself, and by AccessibleBoard::FocusIn.
class BridgeObserver : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (!active) return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isActiveWindow()) continue;
      // Qt calls this before the bridge can send anything (it makes the sending half right
      // after), so the telling waits for the event loop.
      TellFocusedLater(widget, true);
    }
  }
};

}  // namespace

void InstallAccessibility() {
  static BridgeObserver observer;
  QAccessible::installActivationObserver(&observer);
}

AccessibleBoard::AccessibleBoard(QWidget& window, const FrontEnd& front,
                                 std::function<void(CellIndex)> click,
                                 std::function<std::string()> greet) {
  BoardState state{window, front, std::move(click), std::move(greet), {}, {}};
  for (CellIndex cell = 0; cell < kCellCount; ++cell)
    state.cell_names[static_cast<std::size_t>(cell)] = QString::fromStdString(front.CellName(cell));
  state.turn_name = QString::fromUtf8(words::TurnText(front.game()));
  tree_ = new WindowAccessible(std::move(state));
  // Registered with the window as its object, the tree is what Qt gives for the window from now on.
  QAccessible::registerAccessibleInterface(tree_);
}

AccessibleBoard::~AccessibleBoard() {
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(tree_));
}

// A cell's name says what it shows; the tools read the new one when told.
void AccessibleBoard::RenameCell(CellIndex cell, const std::string& name) {
  tree_->State().cell_names[static_cast<std::size_t>(cell)] = QString::fromStdString(name);
  if (QAccessible::isActive()) Tell(tree_->Board()->Cell(cell), QAccessible::NameChanged);
}

void AccessibleBoard::RenameTurn(std::string_view name) {
  tree_->State().turn_name = QString::fromUtf8(name);
  if (QAccessible::isActive()) Tell(tree_->TurnPanel(), QAccessible::NameChanged);
}

// The cursor's cell comes into view and the one it left goes out of it (CellAccessible::state):
// tools that keep what they were told of each object's state hear of both.
void AccessibleBoard::MoveCursor(CellIndex from, CellIndex to) {
  if (!QAccessible::isActive()) return;
  Tell(tree_->Board()->Cell(from), QAccessible::ObjectHide);
  Tell(tree_->Board()->Cell(to), QAccessible::ObjectShow);
}

void AccessibleBoard::FocusCursor(CellIndex) {
  tree_->TellCursorFocus();
}

void AccessibleBoard::Say(const std::string& message) {
  tree_->Announce(QString::fromStdString(message));
}

void AccessibleBoard::FocusIn() {
  // Qt tells the tools of the window's own focus after the window's handler; the cell's comes
  // after that.
  if (!QAccessible::isActive()) return;
  TellFocusedLater(&tree_->State().window, false);
}

}  // namespace plimo
