/*
 * Builds the program's windows over one session controller and wires their signals together. The
 * constructor reads the preferences and picks the start-up language from them. It reads the
 * parameter file into the store, creates the controller and applies the preferences through it,
 * then creates the main window ahead of the child windows that take it as parent. Nothing is shown
 * until Start() is called. SwitchLanguage, reached from the main window's language menu and the
 * welcome window's toggle, retranslates Qt's own texts, then updates the controller and each
 * window in turn.
 */
#include "app/Desktop.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>

#include "app/SessionController.h"
#include "app/help/HelpRouter.h"
#include "app/help/HelpWindow.h"
#include "app/pages/GraphsPage.h"
#include "session/ChartSeries.h"
#include "session/Preferences.h"
#include "app/windows/MainWindow.h"
#include "app/windows/AboutWindow.h"
#include "app/windows/AxisDialog.h"
#include "app/windows/ColumnDialog.h"
#include "app/windows/GraphWindow.h"
#include "app/windows/WelcomeWindow.h"
#include "model/GrowthModel.h"

namespace orven {

Desktop::Desktop(MessagePresenter* presenter) {
  // The preferences decide the language in which the parameter file's
  // message would be written.
  const PreferencesReading preferences = ReadPreferencesFile(PreferencesFileName);
  // Danish unless the preferences file was read and says English, so a missing or unreadable file
  // gives Danish.
  const Language language =
      preferences.Read && preferences.Values.English ? Language::English : Language::Danish;
  const ParameterFileResult parameters =
      ReadParametersAtStartUp(store_, std::string(ParameterFileName), language);

  // With no presenter given, a message-box presenter is made and owned in boxes_; it has no parent
  // yet because the main window does not exist until further down.
  if (!presenter) {
    boxes_ = std::make_unique<BoxPresenter>(nullptr);
    presenter = boxes_.get();
  }
  // The controller starts in Danish; applying the preferences runs through Run, so any messages it
  // queues are shown at once.
  controller_ = std::make_unique<SessionController>(store_, *presenter, Language::Danish);
  controller_->Run([&preferences](Session& s) { s.ApplyPreferences(preferences); });

  // The controller's language is read after the preferences were applied, so Qt's texts follow the
  // preferred language.
  TranslateQtTexts(controller_->English());
  main_ = std::make_unique<MainWindow>(*controller_);
  // Only a presenter made here is handed the main window as parent; dynamic_cast gives null when
  // boxes_ is empty, leaving a caller's presenter as given.
  if (auto* boxes = dynamic_cast<BoxPresenter*>(boxes_.get())) boxes->SetParent(main_.get());
  parametersFound_ = parameters.found;
  if (!parameters.found) main_->SetMissingParameterMessage(parameters.message);
  // The child windows have the main window as Qt parent, so they are destroyed with it and need no
  // unique_ptr of their own.
  graph_ = new GraphWindow(*controller_, main_.get());
  welcome_ = new WelcomeWindow(*controller_, main_.get());
  columns_ = new ColumnDialog(*controller_, main_.get());
  axis_ = new AxisDialog(*controller_, main_.get());
  about_ = new AboutWindow(*controller_, main_.get());
  help_ = new HelpWindow(*controller_, main_.get());
  helpRouter_ = new HelpRouter(*controller_, *main_, *help_);
  helpRouter_->AddWindowHelp(*graph_, help_topic::Charts);
  helpRouter_->AddWindowHelp(*columns_, help_topic::VariableSelection);
  helpRouter_->AddWindowHelp(*axis_, help_topic::AxisSelection);

  connect(main_.get(), &MainWindow::LanguageMenuChosen, this, &Desktop::SwitchLanguage);
  connect(welcome_, &WelcomeWindow::LanguageToggled, this, &Desktop::SwitchLanguage);
  connect(main_.get(), &MainWindow::AboutRequested, this, [this] {
    about_->show();
    about_->raise();
  });
  ConnectGraphs();
  // The session learns the user's choice before a refusal closes the main window.
  connect(welcome_, &WelcomeWindow::Closed, this, [this](bool accepted) {
    controller_->Run([accepted](Session& s) { s.WelcomeClosed(accepted); });
    if (!accepted) main_->close();
  });
}

Desktop::~Desktop() = default;

void Desktop::ConnectGraphs() {
  auto showLarge = [this] {
    graph_->show();
    graph_->raise();
  };
  auto* graphs = static_cast<GraphsPage*>(main_->PageAt(PageId::Graphs));
  connect(graphs, &GraphsPage::AxisClicked, axis_, &AxisDialog::Target);
  connect(graphs, &GraphsPage::LargeGraphRequested, this, showLarge);
  // The large graph's axis clicks carry only the axis kind; the dialog is told that the target is
  // LargeChart.
  connect(graph_, &GraphWindow::AxisClicked, axis_, [this](int kind) { axis_->Target(LargeChart, kind); });
  connect(graph_, &GraphWindow::VisibilityChanged, main_.get(), &MainWindow::SetLargeGraphVisible);
  // The View menu shows a hidden window with the variables it had.
  connect(main_->Action("miLargeGraph"), &QAction::triggered, this, [this, showLarge] {
    // A visible large graph is not raised again by the menu; only a hidden one is shown.
    if (graph_->isHidden()) showLarge();
  });
}

void Desktop::Start() {
  main_->show();
  // Without the parameter file the program only says so and ends: no welcome
  // window, which stays on top, may cover that message.
  if (!controller_->session().PreferencesRead && parametersFound_) {
    welcome_->show();
    welcome_->raise();
    welcome_->activateWindow();
    welcome_->findChild<QWidget*>(QStringLiteral("btnReject"))->setFocus();
  }
}

void Desktop::TranslateQtTexts(bool english) {
  // Removed first, so that switching to English leaves Qt's texts untranslated and a repeated
  // switch to Danish installs the translator once; a failed load leaves it uninstalled.
  QCoreApplication::removeTranslator(&qtTexts_);
  if (!english && qtTexts_.load(QStringLiteral("qtbase_da"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtTexts_);
}

void Desktop::SwitchLanguage(bool english) {
  TranslateQtTexts(english);
  // The controller switches the session inside Run and then emits LanguageChanged, before the
  // windows below rewrite their own texts.
  controller_->SetLanguage(english ? Language::English : Language::Danish);
  // The windows in the order the language switch gives.
  main_->SetLanguage();
  welcome_->SetLanguage();
  columns_->SetLanguage();
  axis_->SetLanguage();
  about_->SetLanguage();
  help_->SetLanguage();
  graph_->SetLanguage();
}

}  // namespace orven
