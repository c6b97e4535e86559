#pragma once

class MoviePlayerController;
class QMenu;

// The "Compare With" list: every item of the viewer's list but the current
// one, filled each time the menu opens; choosing one compares it with the
// current item. For the Picture menu and the playlist drawer's menu.
void fillCompareWithMenu(QMenu& menu, MoviePlayerController& controller);
