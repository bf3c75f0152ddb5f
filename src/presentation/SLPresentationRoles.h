#pragma once

#include "presentation/SLPresentationRole.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// The role table: which Linux program answers for the applications the scripts name. The
// built-in table ("PresentationRoles.json" among the app's resources) puts LibreOffice Impress
// behind PowerPoint and nothing behind Keynote. A file of the same name in the documents folder
// overrides it role by role; a file that cannot be read is refused with an Alert line and the
// built-in table stays. The presentation worker's thread.
class SLPresentationRoles {
  public:
    static constexpr const char* kFileName = "PresentationRoles.json";

    // The built-in table with the user's rows in place of the built-in ones of the same role.
    static std::vector<SLPresentationRole> load();
    static std::vector<SLPresentationRole> builtIn();
    // Rows from a table's text; a row that lacks what its role needs fails the whole text.
    // Missing names and identifiers come from the built-in row of the same role.
    static std::optional<std::vector<SLPresentationRole>>
    parse(const QByteArray& json, const std::vector<SLPresentationRole>& defaults, std::string& error);
    // The user's rows replace the default rows of the same role; new roles are appended.
    static std::vector<SLPresentationRole> merged(std::vector<SLPresentationRole> defaults,
                                                  const std::vector<SLPresentationRole>& user);
};
