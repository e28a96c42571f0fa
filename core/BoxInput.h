#pragma once
// What the user brings into a one-line box (a paste, a drop, a middle-click,
// a key): its first line, a tab or another control character taken as a
// blank and a character beyond Latin-1 as the "?" it is written with, so that
// no record ever holds a control character and the box shows what will be
// written.
class QWidget;

namespace BoxInput {

// Every line edit below `root` (combo boxes' included) keeps so what is
// entered into it from now on. What the window itself puts into a box, a
// record read from a file, is left as it is. A box not being typed into shows
// the start of its value.
void KeepOneLine(QWidget *root);

} // namespace BoxInput
