#include "app/TitleCanvas.h"

#include "platform/ui/Graphic.h"

void TitleCanvas::SetTitle(const std::string& title) {
    if (engine::Text* text = titleText.get()) text->text = title;
}
void TitleCanvas::Start() {}
engine::Routine TitleCanvas::Fade() { co_return; }
