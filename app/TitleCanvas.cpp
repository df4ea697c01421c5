#include "app/TitleCanvas.h"

void TitleCanvas::SetTitle(const std::string&) {}
void TitleCanvas::Start() {}
engine::Routine TitleCanvas::Fade() { co_return; }
