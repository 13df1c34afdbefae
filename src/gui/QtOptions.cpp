// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/QtOptions.h"

#include <algorithm>
#include <iterator>

namespace {

struct SQtOption {
    QStringView name;
    bool bTakesValue;
};

// Those of QGuiApplication and QApplication, and the X11 names the xcb platform takes as well.
constexpr SQtOption kQtOptions[] = {
    {u"platform", true},
    {u"platformpluginpath", true},
    {u"platformtheme", true},
    {u"plugin", true},
    {u"qwindowgeometry", true},
    {u"qwindowicon", true},
    {u"qwindowtitle", true},
    {u"session", true},
    {u"display", true},
    {u"geometry", true},
    {u"title", true},
    {u"icon", true},
    {u"name", true},
    {u"style", true},
    {u"stylesheet", true},
    {u"qmljsdebugger", true},
    {u"dialogs", true},
    {u"fontengine", true},
    {u"reverse", false},
    {u"widgetcount", false},
    {u"nograb", false},
    {u"dograb", false},
    {u"sync", false},
};

// The option an argument names ("-style", "--style" and "-style=x" all name "style"); none for an
// argument that is no Qt option.
const SQtOption* FindQtOption(QStringView argument) {
    if (!argument.startsWith(u'-')) {
        return nullptr;
    }
    argument = argument.sliced(argument.startsWith(u"--") ? 2 : 1);
    const qsizetype nEquals = argument.indexOf(u'=');
    const QStringView name = nEquals < 0 ? argument : argument.first(nEquals);
    const auto found = std::find_if(std::begin(kQtOptions), std::end(kQtOptions),
                                    [&](const SQtOption& option) { return option.name == name; });
    return found == std::end(kQtOptions) ? nullptr : found;
}

}  // namespace

QStringList WithoutQtOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const SQtOption* pOption = FindQtOption(arguments[i]);
        if (!pOption) {
            kept.append(arguments[i]);
        } else if (pOption->bTakesValue && !arguments[i].contains(u'=')) {
            ++i;
        }
    }
    return kept;
}
