// Writes the table report on a worker thread. Everything it prints is copied
// on the GUI thread before the worker starts, so re-sorting the table or
// closing windows meanwhile cannot change what it reads.
#ifndef VORBEL_GUI_SAVETABLETHREAD_H_
#define VORBEL_GUI_SAVETABLETHREAD_H_

#include <string>

#include "gui/ReportThread.h"
#include "reports/TableReportData.h"
#include "run/TableSnapshot.h"

class SaveTableThread : public ReportThread {
 public:
  // summary holds the counts, the files left out and the footer line (its
  // rows are not used); rows are the table's rows in the order shown.
  SaveTableThread(std::string filename, vorbel::TableReportData summary, vorbel::TableSnapshot rows);

  bool IsTableReport() const override { return true; }

 protected:
  bool WriteReport(std::string* error) override;

 private:
  vorbel::TableReportData _summary;  // what the report prints above the table
  vorbel::TableSnapshot _rows;       // the table; cell texts are made on the worker
};

#endif  // VORBEL_GUI_SAVETABLETHREAD_H_
