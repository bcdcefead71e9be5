// Where everything sits on the screen: the display, the top bar, the world
// view, the top bar's texts and the menu's pages, arrow and bars. The game
// places its parts and pictures by these numbers, the picture tool draws the
// pictures to fit them and the tests check both against them, so they are
// written here once.
//
// Pixels, from the screen's top-left corner unless said otherwise.
#ifndef LIFE_LAYOUT_H
#define LIFE_LAYOUT_H

namespace layout {

// The display: 320 x 240 pixels of 16 bits.
const int screenWidth = 320;
const int screenHeight = 240;
const int screenDepth = 16;

// The top bar's picture covers the top rows; the world view fills the rest.
const int topBarHeight = 20;
const int viewLeft = 0;
const int viewTop = topBarHeight;
const int viewWidth = screenWidth;
const int viewHeight = screenHeight - topBarHeight;

// The grid the game plays on, in cells, and the width of the view's grid
// lines: a cell of size s takes s + gridLineWidth pixels with the line above
// or left of it.
const int gridWidth = 300;
const int gridHeight = 250;
const int gridLineWidth = 1;

// The top bar's texts, in VeraMono 10 pt (6 pixels a character, 13 high).
// The population text's top-left corner: "75000 of 75000" ends at x 142, in
// a field of the bar's picture from x 53 to 147.
const int populationLeft = 58;
const int populationTop = 3;
// The generation number's top-left corner, after the picture's label "gen"
// in a field from x 152 to 221: room for seven digits.
const int generationLeft = 177;
const int generationTop = populationTop;
const int generationFieldLeft = 152;
const int generationFieldRight = 222;
// The message box, drawn over the generation's field and the keys beside it
// (x messageLeft to messageRight - 1, y messageTop to messageBottom - 1), its
// text from messageTextLeft: room for 25 characters.
const int messageLeft = generationFieldLeft;
const int messageRight = 316;
const int messageTop = 1;
const int messageBottom = 18;
const int messageTextLeft = messageLeft + 5;
// While a selection is made, its size and buttons show in a box like the
// message's from barNoteLeft, over the population line too: room for 51
// characters.
const int barNoteLeft = 4;
// While the world runs, the running mark shows it: a triangle pointing right,
// statusMarkWidth wide and twice as high less one, its tip on row
// statusMarkMiddle. It sits at the generation field's right end, from
// fieldMarkLeft, while the generation's text leaves room for it (up to six
// glyphs). Otherwise, and while the world goes fast, a box like the
// message's over the keys beside the field (x statusLeft to messageRight - 1,
// the message box's rows) holds it from statusMarkLeft, and then the
// generations a second reached as "<number>/s" from statusTextLeft: room for
// "4294967295/s".
const int fieldMarkLeft = generationLeft + 6 * 6 + 1;
const int statusLeft = generationFieldRight + 2;
const int statusMarkLeft = statusLeft + 5;
const int statusMarkWidth = 5;
const int statusMarkMiddle = (messageTop + messageBottom) / 2;
const int statusTextLeft = statusMarkLeft + statusMarkWidth + 4;

// On the desktop the top bar's keys of the menu and the rules (the key's
// cap and its label, "r menu", "l rules") are buttons for the pointer:
// from topButtonTop to topButtonBottom - 1, the menu's from menuButtonLeft
// to rulesButtonLeft - 1, the rules' from rulesButtonLeft to
// rulesButtonRight - 1 (the picture tool checks that each holds its key).
const int topButtonTop = 1;
const int topButtonBottom = 16;
const int menuButtonLeft = generationFieldRight + 2;
const int rulesButtonLeft = 271;
const int rulesButtonRight = screenWidth - 2;

// The rules picture hangs from the left edge, the menu's pages against the
// right edge, both over the bottom rows of the top bar. The pages are
// pageWidth wide and show at most pageLines lines (MenuPages.h says which);
// a page of k lines is pageHeight(k) high.
const int rulesTop = 15;
const int pageTop = 15;
const int pageWidth = 150;
const int pageLines = 8;

// On a page, from its top-left corner: the arrow (arrowSize pixels square)
// on line k (1, 2, ...) has its left edge at arrowLeft and its top at arrowTop +
// k * lineHeight; the line's text is centred on the arrow's rows.
const int arrowLeft = 7;
const int arrowTop = 24;
const int arrowSize = 12;
const int lineHeight = 20;
// Where the text of a page's lines begins, from the page's left edge.
const int textLeft = 24;
// Where a line's value text begins (the New page's choices, the world's rule
// on the options page's New line), from the page's left edge, and the
// characters it may take before a scroll bar (VeraMono 9 pt, some 5.4
// pixels a character).
const int choiceLeft = 64;
const int choiceRoom = 13;
// The paper below the last line's arrow.
const int pageBottom = 14;

// The height of a page of `lines` lines.
inline int pageHeight(int lines) {
    return arrowTop + lineHeight * lines + arrowSize + pageBottom;
}
// The top row of line k's band, from the page's top: the bands are
// lineHeight rows each, one below the other, centred on their arrows. The
// mouse chooses a line anywhere in its band.
inline int bandTop(int line) {
    return arrowTop + arrowSize / 2 - lineHeight / 2 + lineHeight * line;
}

// On a page, from its top-left corner: a line's bar (the speed's, the
// step's, the cells' size) from barLeft, its top barDrop rows below the line's arrow's.
// At speed, step or zoom s a bar shows s + 1 steps, one step for each of the
// speedSteps speeds and stepSteps step sizes (barStep pixels each) and the
// sizeSteps scales (sizeBarStep pixels each; zooms past them show a full
// bar). The longest bars, the speed's and the size's, end before the scroll
// bar of a page that scrolls (ScrollBar.h).
const int barLeft = 75;
const int barDrop = 1;
const int barStep = 7;
const int sizeBarStep = 8;
const int speedSteps = 9;
const int stepSteps = 4;
const int sizeSteps = 8;

// The top row of the bar on line k, from the page's top.
inline int barTop(int line) {
    return arrowTop + lineHeight * line + barDrop;
}

// The Load and Save pages show what the selected slot holds right of their
// lines' labels (SlotPreview.h), from the page's top-left corner: its
// world's picture centred in a white box slotPictureWidth x
// slotPictureHeight from slotPictureLeft, slotPictureTop, inside a
// one-pixel frame; below the frame up to three texts in the top bar's font
// (13 rows high), right-aligned at the frame's right edge, slotTextRow rows
// apart from slotTextTop. The game's 300 x 250 world shows a pixel for 6 x
// 6 cells there. The labels beside the box, those of lines 1 and 2, end
// before its frame; those of the lines beside the texts end before
// slotTextLeft (the picture tool checks both).
const int slotPictureWidth = 50;
const int slotPictureHeight = 42;
const int slotPictureLeft = 92;
const int slotPictureTop = arrowTop + lineHeight - 1;
const int slotTextRight = slotPictureLeft + slotPictureWidth + 1;
const int slotTextTop = slotPictureTop + slotPictureHeight + 3;
const int slotTextRow = 13;
const int slotTextLeft = slotTextRight - 14 * 6;

// The graph page (a page of pageLines lines, its own line first): from the
// page's top-left corner, the plot's box (a one-pixel outline round a white
// inside graphWidth x graphHeight from graphLeft, graphTop), the highest
// count's text above it and the lowest's below it, both from graphLeft, and
// below that the generations at the plot's left and right edges, the first
// from graphLeft and the second ending at the inside's right edge. The texts
// are the top bar's (VeraMono 10 pt, 13 rows).
const int graphLeft = 12;
const int graphWidth = 126;
const int graphTop = 80;
const int graphHeight = 90;
const int graphHighestTop = graphTop - 16;
const int graphLowestTop = graphTop + graphHeight + 2;
const int graphGenerationTop = graphLowestTop + 15;

// The Patterns page's preview: a panel left of the page, previewWidth x
// previewHeight from (previewLeft, previewTop), a one-pixel outline round
// the page's paper. In it, from the panel's top-left corner, the pattern's
// box (a one-pixel outline round a white inside previewBoxWidth x
// previewBoxHeight from previewBoxLeft, previewBoxTop), and below it
// previewTextLines lines of the top bar's text (VeraMono 10 pt, 13 rows),
// previewTextHeight apart, from (previewBoxLeft, previewTextTop).
const int previewWidth = 138;
const int previewLeft = screenWidth - pageWidth - previewWidth - 2;
const int previewTop = pageTop + arrowTop;
const int previewBoxLeft = 5;
const int previewBoxTop = 5;
const int previewBoxWidth = 128;
const int previewBoxHeight = 96;
const int previewTextTop = previewBoxTop + previewBoxHeight + 5;
const int previewTextLines = 3;
const int previewTextHeight = 13;
const int previewHeight = previewTextTop + previewTextLines * previewTextHeight + 4;

// The information page (a page of pageLines lines, its own line first) is
// as wide as the preview and the page together. From its top-left corner,
// its text (the top bar's, VeraMono 10 pt) shows infoTextLines lines from
// (infoTextLeft, infoTextTop), infoTextHeight apart, infoTextWidth pixels
// wide; a scroll bar beside them from infoBarLeft.
const int infoPageWidth = previewWidth + 2 + pageWidth;
const int infoTextLeft = 14;
const int infoTextTop = arrowTop + 2 * lineHeight;
const int infoTextHeight = 13;
const int infoTextLines = 10;
const int infoBarLeft = infoPageWidth - 9;
const int infoTextWidth = infoBarLeft - 4 - infoTextLeft;

} // namespace layout

#endif
